// The games of tests/reader (short_game.tsv, and aids_game.tsv with the player aids on), read for the C++
// tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crossnumber {

struct GameStep {
  std::string pageKey, scriptKey, stage, words;
};

inline std::vector<GameStep> gameSteps(const std::string& name) {
  std::ifstream file(CROSSNUMBER_SOURCE_DIR "/tests/reader/" + name);
  std::vector<GameStep> steps;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    GameStep step;
    std::getline(fields, step.pageKey, '\t');
    std::getline(fields, step.scriptKey, '\t');
    std::getline(fields, step.stage, '\t');
    std::getline(fields, step.words);
    steps.push_back(step);
  }
  return steps;
}

inline std::vector<GameStep> shortGame() { return gameSteps("short_game.tsv"); }
inline std::vector<GameStep> aidsGame() { return gameSteps("aids_game.tsv"); }

}  // namespace crossnumber
