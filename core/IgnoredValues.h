// Stored values the game cannot use, gathered as a part of it reads them and named together in one line.
#pragma once

#include <string>
#include <utility>

// A reader adds every stored value it leaves out, then reports them once: one information line for all of
// them, none when it left nothing out. The stars, the records and free play's bests read so.
class IgnoredValues {
public:
    // `why` starts the line: "Best stars ignored (not 0 to 3, or a level not played yet)".
    explicit IgnoredValues(std::string why) : _why(std::move(why)) {}

    void Add(const std::string& key, int value);
    // The one line, "WHY: \"KEY\" VALUE, ...", then nothing is left to report.
    void Report();

private:
    std::string _why;
    std::string _keys;  // "\"BestStars.9\" 2, ..." in the order added
};
