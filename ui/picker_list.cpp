/*
 * Builds the picker's entries from two ranges of the character table, in code order.
 */
#include "ui/picker_list.h"

#include <QChar>
#include <QString>

#include "item/char_table.h"

namespace velmor {

QStringList PickerList() {
  QStringList entries;
  const auto addCodes = [&entries](int first, int last) {
    for (int code = first; code <= last; ++code) entries.append(QString(QChar(CharTable[code])));
  };
  // Both ends count: 198 entries, then 26.
  addCodes(1, 198);
  addCodes(224, 249);
  return entries;
}

}  // namespace velmor
