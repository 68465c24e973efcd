// The mode screens' texts in English and Portuguese.
#pragma once

#include <string>

enum class ModeText {
    Levels,
    FreePlay,
    TwoPlayers,
    Computer,  // the modes, in GameMode order
    Mode,
    Cards,
    Start,
    Back,
    Menu,
    PlayAgain,
    Easy,
    Medium,
    Hard,  // the computer's strengths, in order
    Player1,
    Player2,
    You,
    TheComputer,
    Turn,
    Moves,
    Time,
    Best,
    NewBest,
    Wins,
    Draw,
    Pairs,
    Pair,
};

// The text in `language` (2 Portuguese, any other value English, as the stored "Idioma").
const std::string& ModeString(ModeText text, int language);
