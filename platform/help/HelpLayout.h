// A topic's paragraphs wrapped to a width: runs of text at their places, and the boxes of its
// links for clicks. Apart from any device, so that wrapping is tested with a fake font.
#ifndef NIMBOLUX_PLATFORM_HELP_HELPLAYOUT_H
#define NIMBOLUX_PLATFORM_HELP_HELPLAYOUT_H

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "help/HelpFile.h"

namespace platform::help {

struct HelpMeasure {
    std::function<int(std::string_view)> width;  // of a piece of text without line breaks
    int lineHeight = 16;
    int spaceWidth = 4;
};

struct PlacedRun {
    int x = 0, y = 0, width = 0;
    std::string text;
    int link = -1;  // index into HelpPage::links; -1: plain text
};

struct PlacedLink {
    int target = -1;          // the topic it leads to
    std::vector<RECT> boxes;  // one per line it stands on, in reading order
};

struct HelpPage {
    std::vector<PlacedRun> runs;
    std::vector<PlacedLink> links;  // in reading order, the order of Tab
    int height = 0;
};

// Paragraphs are wrapped at word boundaries (a word wider than the width is broken between
// characters); blocks are half a line apart, except between verbatim lines that follow each
// other.
HelpPage LayOutTopic(const HelpTopic& topic, int width, const HelpMeasure& measure);

// The link under `point`, or -1.
int LinkAt(const HelpPage& page, POINT point);

}  // namespace platform::help

#endif
