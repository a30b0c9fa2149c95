// PUZZLE #5 of "The KELVANTRO Crossnumber", May 15, 1995.
#include "puzzle/PuzzleData.h"

namespace crossnumber {

const PuzzleData puzzleData{
    .solution = {{
        {6, 5, 4, 9, 7},
        {5, 8, 7, 4, 1},
        {8, 1, 3, 5, 6},
        {9, 4, 5, 7, 8},
        {4, 9, 8, 3, 5},
    }},
    .rowTotals = {31, 25, 23, 33, 29},
    .columnTotals = {32, 27, 27, 28, 27},
};

}  // namespace crossnumber
