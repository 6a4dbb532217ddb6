// How the program names itself to the user.
#pragma once

#include <QString>

// Window caption, task bar name and the caption of failure reports.
inline QString AppTitle() { return QStringLiteral("Velmor v1.5"); }
