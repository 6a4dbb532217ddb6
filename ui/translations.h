// The languages the window speaks: Qt's own texts (standard buttons, the open
// dialog) and Velmor's, in the user's language where a translation exists.
#pragma once

class QCoreApplication;

namespace velmor {

// Loads Qt's translation from Qt's translations folder and Velmor's from the
// program itself, for the locale the environment names. English needs neither.
void InstallTranslations(QCoreApplication& app);

}  // namespace velmor
