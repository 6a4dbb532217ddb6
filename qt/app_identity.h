// How the program names itself to the user.
#pragma once

#include <QString>

#include "i18n/message.h"

namespace velmor {

// Window caption, task bar name and the caption of failure reports.
inline QString AppTitle() { return QString::fromUtf8(CaptionText(MessageCaption::ProgramTitle)); }

}  // namespace velmor
