#include "picker_list.h"

#include <QChar>
#include <QString>

#include "char_table.h"

QStringList PickerList() {
  QStringList entries;
  const auto addCodes = [&entries](int first, int last) {
    for (int code = first; code <= last; ++code) entries.append(QString(QChar(velmor::CharTable[code])));
  };
  addCodes(1, 198);
  addCodes(224, 249);
  return entries;
}
