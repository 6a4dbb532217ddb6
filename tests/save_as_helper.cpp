// Opens a carrier and saves it with a new name, printing what the user would
// see, so a test can run a save as another user.
// Usage: save_as_helper FILE NAME
#include <iostream>
#include <string>

#include "i18n/message.h"
#include "item/file_error.h"
#include "item/item_document.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    velmor::ItemDocument document;
    if (document.Open(argv[1]) != velmor::OpenResult::Opened) {
      std::cout << "not an item\n";
      return 1;
    }
    const std::string name = argv[2];
    const std::u16string name16(name.begin(), name.end());  // ASCII only
    document.Save(name16, document.OrigSerial(), !document.OrigJapanese());
    std::cout << "saved\n";
    return 0;
  } catch (const velmor::FileError& error) {
    std::cout << velmor::TextOf(velmor::MessageFor(error)) << '\n';
    return 1;
  }
}
