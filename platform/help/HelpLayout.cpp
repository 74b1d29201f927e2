/*
 * Sets a topic's text on lines in three steps: WordsOf cuts a block's spans into words, Placer
 * puts the words on lines as runs, and LayOutTopic turns the runs of links into boxes, which
 * LinkAt searches. Positions are pixels from the page's top left corner, without margin or
 * scrolling. Runs refer to links by their index in the page, so WordsOf enters a block's links
 * before its words are placed.
 */
#include "help/HelpLayout.h"

#include <algorithm>

namespace platform::help {

namespace {

// The view points into the text of the topic's spans, so the topic must outlive the layout; the
// placed runs hold copies.
struct Piece {
    std::string_view text;
    int link = -1;
};

// One word can cross spans: in "[[intro]]." the link and the full stop are two pieces of one word,
// so no line break comes between them.
struct Word {
    int spacesBefore = 0;
    std::vector<Piece> pieces;
};

// A block's words: pieces of spans between spaces. Paragraphs take any run of spaces as one;
// verbatim lines keep them, so that their columns stay.
std::vector<Word> WordsOf(const HelpBlock& block, HelpPage& page) {
    std::vector<Word> words;
    Word word;
    int spaces = 0;
    auto finish = [&] {
        // Does nothing without pieces, so a run of several spaces makes no empty words.
        if (word.pieces.empty()) return;
        words.push_back(std::move(word));
        word = Word{};
    };
    for (const HelpSpan& span : block.spans) {
        int link = -1;
        if (span.target >= 0) {
            link = static_cast<int>(page.links.size());
            page.links.push_back(PlacedLink{span.target, {}});
        }
        std::string_view text = span.text;
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == ' ' || text[at] == '\t') {
                finish();
                spaces += text[at] == '\t' ? 4 : 1;
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
            // Taken at the word's first piece; later pieces follow it without a space. Three
            // spaces count as 3 in a verbatim block and as 1 in a paragraph.
            if (word.pieces.empty())
                word.spacesBefore = block.verbatim ? spaces : std::min(spaces, 1);
            spaces = 0;
            word.pieces.push_back(Piece{text.substr(at, end - at), link});
            at = end;
        }
    }
    finish();
    return words;
}

class Placer {
public:
    Placer(HelpPage& page, int width, const HelpMeasure& measure)
        : page(page), width(width), measure(measure) {}

    void Block(const std::vector<Word>& words, int indentPixels, int top) {
        // Leaves at least one space width of room: with a width of 100 and spaces of 4, an indent
        // of 200 becomes 96.
        indent = std::min(indentPixels, std::max(0, width - measure.spaceWidth));
        x = indent;
        y = top;
        // -1 means that the line is still empty. It also keeps a new block from joining the last
        // run of the block above.
        lastRun = -1;
        for (const Word& word : words) Place(word);
    }
    int Bottom() const { return y + measure.lineHeight; }

private:
    void Place(const Word& word) {
        int wordWidth = 0;
        for (const Piece& piece : word.pieces) wordWidth += measure.width(piece.text);
        const int gap = word.spacesBefore * measure.spaceWidth;
        int spaces = word.spacesBefore;
        // With a width of 100, x at 80, a gap of 4 and a word of 20, the word would end at 104 and
        // moves to a new line, where its gap is dropped.
        if (lastRun >= 0 && x + gap + wordWidth > width) {
            NewLine();
            spaces = 0;
        }
        // The gap separates runs of different kinds. When Put joins the word to the last run
        // instead, it adds the spaces as text and works x out anew.
        if (lastRun >= 0) x += spaces * measure.spaceWidth;
        if (lastRun < 0 && wordWidth > width - x) {
            PlaceBroken(word);
            return;
        }
        for (const Piece& piece : word.pieces) {
            Put(piece.text, piece.link, spaces);
            spaces = 0;
        }
    }

    // A word too wide for a line of its own, broken between characters.
    void PlaceBroken(const Word& word) {
        for (const Piece& piece : word.pieces) {
            for (std::size_t i = 0; i < piece.text.size(); ++i) {
                const std::string_view character = piece.text.substr(i, 1);
                // Wraps only after something stands on the line, so a character wider than the
                // line still gets placed and leaves no empty line before it.
                if (lastRun >= 0 && x + measure.width(character) > width) NewLine();
                Put(character, piece.link, 0);
            }
        }
    }

    // Text next to the line's last run of the same kind joins it, so that a link is one run per
    // line and its underline has no gaps.
    void Put(std::string_view text, int link, int spaces) {
        if (lastRun >= 0 && page.runs[static_cast<std::size_t>(lastRun)].link == link) {
            PlacedRun& run = page.runs[static_cast<std::size_t>(lastRun)];
            run.text.append(static_cast<std::size_t>(spaces), ' ');
            run.text.append(text);
            // Measured as a whole, since the width of joined text need not be the sum of its
            // parts.
            run.width = measure.width(run.text);
            x = run.x + run.width;
            return;
        }
        PlacedRun run;
        run.x = x;
        run.y = y;
        run.text = std::string(text);
        run.width = measure.width(run.text);
        run.link = link;
        x += run.width;
        page.runs.push_back(std::move(run));
        lastRun = static_cast<int>(page.runs.size()) - 1;
    }

    void NewLine() {
        x = indent;
        y += measure.lineHeight;
        lastRun = -1;
    }

    HelpPage& page;
    const int width;
    const HelpMeasure& measure;
    int indent = 0;
    int x = 0;
    int y = 0;
    int lastRun = -1;
};

}  // namespace

HelpPage LayOutTopic(const HelpTopic& topic, int width, const HelpMeasure& measure) {
    HelpPage page;
    Placer placer(page, std::max(width, 1), measure);
    int y = 0;
    const HelpBlock* previous = nullptr;
    for (const HelpBlock& block : topic.blocks) {
        // Half a line goes between blocks, not above the first one. Neighbouring verbatim lines
        // stay close, so a table of them holds together.
        if (previous && !(previous->verbatim && block.verbatim)) y += measure.lineHeight / 2;
        placer.Block(WordsOf(block, page), block.indent * measure.spaceWidth, y);
        y = placer.Bottom();
        previous = &block;
    }
    page.height = y;
    // Done once the runs are final, because Put still widens a run while text joins it. A link
    // wrapped over two lines gets two boxes.
    for (const PlacedRun& run : page.runs)
        if (run.link >= 0)
            page.links[static_cast<std::size_t>(run.link)].boxes.push_back(
                RECT{run.x, run.y, run.x + run.width, run.y + measure.lineHeight});
    return page;
}

int LinkAt(const HelpPage& page, POINT point) {
    for (std::size_t i = 0; i < page.links.size(); ++i)
        for (const RECT& box : page.links[i].boxes)
            if (PtInRect(&box, point)) return static_cast<int>(i);
    return -1;
}

}  // namespace platform::help
