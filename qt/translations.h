// The languages the window speaks: Qt's own texts (standard buttons, the open
// dialog) from Qt's translation, and Velmor's from the editor's table of
// texts, in the user's language where there is one.
#pragma once

#include <QString>

#include "i18n/text_table.h"

class QCoreApplication;

namespace velmor {

// Loads Qt's translation from Qt's translations folder and picks the language
// of Velmor's texts, for the locale the environment names. Until then the
// window speaks English.
void InstallTranslations(QCoreApplication& app);

Language InterfaceLanguage();

// Velmor's text of `code` in the interface language.
QString UiText(TextCode code);

}  // namespace velmor
