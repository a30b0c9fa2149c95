// An entry printed as the key loop prints it.
#include "board/EntryPrint.h"

#include <string>

#include "board/Board.h"

namespace crossnumber {

void printEntry(TextServices& text, int slot, char entry, Color digitColor) {
  const HiddenCell& cell = hiddenCellBySlot(slot);
  bool digit = entry >= '1' && entry <= '9';
  leaveToPolicy(text.setTextColor(digit ? digitColor : shadeColor));
  leaveToPolicy(text.locate(cell.textRow, cell.textColumn));
  text.printText(digit ? std::string(1, entry) : std::string(shadeBlock));
}

}  // namespace crossnumber
