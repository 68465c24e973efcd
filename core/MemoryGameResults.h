// The record of a finished game that the flow controller hands to observers of its Finish event.
#pragma once

#include <string>

#include "core/Timer.h"

class MemoryGameResults {
public:
    MemoryGameResults(TimeSpan time, int turns) : timeTaken(time), amountOfTurns(turns) {}

    const TimeSpan timeTaken;  // the game clock at the end of the game
    const int amountOfTurns;   // pairs compared in the game

    // "Time taken (s): 00:01:05<tab>Amount of turns taken: 12"
    std::string ToString() const {
        return "Time taken (s): " + FormatTimeSpan(timeTaken) +
               "\tAmount of turns taken: " + std::to_string(amountOfTurns);
    }
};
