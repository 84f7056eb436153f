#pragma once

namespace ds {

// The values GameManager carries from one scene to the next.
struct GameManagerStatics {
  bool sound = true;   // the main menu's sound switch
  int Mode = 0;        // current chapter, 1 to 3
  bool level = false;  // reopen the chapter's level list on the level-selection screen
  int reward = 0;      // reward of the last completed mission, for the double-reward offer
  int sceneno = 0;     // set to the chapter when one is chosen
};

}  // namespace ds
