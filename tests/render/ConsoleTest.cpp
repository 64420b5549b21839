// What the renderer shows while it works: on a terminal one progress line per running file,
// redrawn in place, with finished files and warnings above them; plain lines elsewhere; and a
// summary table whose columns line up as a terminal shows them, for names in any script.

#include "Console.h"
#include "DisplayWidth.h"
#include "RenderSummary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvar::testing
{
namespace
{
using namespace tolvar::render;

// The screen a terminal shows after the text: it knows the line feed and the three sequences the
// console may send (cursor to the start of a line n lines up, erase to the end of the screen,
// erase the line).
std::vector<std::string> screenAfter (const std::string& text)
{
    std::vector<std::string> screen (1);
    size_t row = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            if (++row == screen.size())
                screen.emplace_back();
        }
        else if (text.compare (i, 2, "\x1b[") == 0)
        {
            size_t end = i + 2;
            int n = 0;
            while (std::isdigit ((unsigned char) text[end]))
                n = n * 10 + (text[end++] - '0');
            if (text[end] == 'F')
                row -= std::min (row, (size_t) std::max (n, 1));
            else if (text[end] == 'J')
            {
                screen.resize (row + 1);
                screen[row].clear();
            }
            else
                ADD_FAILURE() << "unexpected sequence " << text.substr (i, end - i + 1);
            i = end;
        }
        else
        {
            screen[row] += text[i];
        }
    }
    if (screen.back().empty())
        screen.pop_back();
    return screen;
}

bool isBar (const std::string& line, const std::string& label, int percent)
{
    const auto p = std::to_string (percent) + "%";
    return line.rfind (label, 0) == 0 && line.find ("  [") != std::string::npos
           && line.compare (line.size() - p.size(), p.size(), p) == 0;
}

TEST (Console, OnATerminalEachRunningFileHasOneLine)
{
    std::ostringstream out;
    Console console (out, true, 100);
    const auto a = console.startFile ("[1/3] kick.wav ");
    const auto b = console.startFile ("[2/3] bass.wav ");
    console.progress (a, 0.5);
    console.progress (b, 0.25);

    auto screen = screenAfter (out.str());
    ASSERT_EQ (screen.size(), 2u) << out.str();
    EXPECT_TRUE (isBar (screen[0], "[1/3] kick.wav ", 50)) << screen[0];
    EXPECT_TRUE (isBar (screen[1], "[2/3] bass.wav ", 25)) << screen[1];

    // A finished file and a warning go above the running ones and stay.
    console.finishFile (a, "done");
    const auto c = console.startFile ("[3/3] snare.wav");
    console.warn ("out.wav peaks at +1.00 dBFS");
    console.progress (c, 1.0);
    screen = screenAfter (out.str());
    ASSERT_EQ (screen.size(), 4u) << out.str();
    EXPECT_TRUE (isBar (screen[0].substr (0, screen[0].size() - 6), "[1/3] kick.wav ", 50)) << screen[0];
    EXPECT_EQ (screen[0].substr (screen[0].size() - 6), "  done");
    EXPECT_EQ (screen[1], "warning: out.wav peaks at +1.00 dBFS");
    EXPECT_TRUE (isBar (screen[2], "[2/3] bass.wav ", 25)) << screen[2];
    EXPECT_TRUE (isBar (screen[3], "[3/3] snare.wav", 100)) << screen[3];
    EXPECT_EQ (console.warningCount(), 1);

    // No line reaches the terminal's width, whatever the name: a wrapped line would break the
    // redrawing in place.
    const auto d = console.startFile (std::string (300, 'x') + ".wav");
    console.progress (d, 0.1);
    for (const auto& line : screenAfter (out.str()))
        EXPECT_LT (displayWidth (line), 100u) << line;
}

TEST (Console, ElsewhereEveryLineIsPlainText)
{
    std::ostringstream out;
    Console console (out, false, 80);
    const auto a = console.startFile ("[1/2] kick.wav  ");
    const auto b = console.startFile ("[2/2] bass.wav  ");
    console.progress (a, 0.5);
    console.finishFile (b, "failed: cannot read");
    console.warn ("something");
    console.finishFile (a, "done");
    EXPECT_EQ (out.str(), "[1/2] kick.wav: rendering\n[2/2] bass.wav: rendering\n[2/2] bass.wav: failed: cannot read\n"
                          "warning: something\n[1/2] kick.wav: done\n");
}

TEST (SummaryTable, ColumnsLineUpForNamesInAnyScript)
{
    struct Name
    {
        const char* utf8;
        size_t columns;
    };
    const Name names[] {
        { "kick.wav", 8 },
        { "Kl\xc3\xa4ng.wav", 9 },                      // a precomposed a-umlaut: one column in two bytes
        { "Ka\xcc\x88\x6c\x61ng.wav", 10 },             // a, then a combining diaeresis: no column of its own
        { "\xe6\x97\xa5\xe6\x9c\xac.wav", 8 },          // two wide CJK characters: two columns each
        { "\xf0\x9f\x8e\xb5 loop.wav", 11 },            // an emoji: two columns
    };

    std::vector<BatchRow> rows;
    for (const auto& n : names)
    {
        EXPECT_EQ (displayWidth (n.utf8), n.columns) << n.utf8;
        RenderReport report;
        report.peaks = { 0.5f, 0.25f };
        report.seconds = 1.0;
        rows.push_back ({ n.utf8, n.utf8, report, {} });
    }
    rows.push_back ({ "broken.wav", "broken.wav", std::nullopt, "cannot read" });

    // The column after the name starts at the same screen column on every line.
    const auto table = juce::StringArray::fromLines (juce::String::fromUTF8 (summaryTable (rows).c_str()).trimEnd());
    ASSERT_EQ (table.size(), 8) << summaryTable (rows);
    std::optional<size_t> outputColumn;
    for (int i = 0; i < 7; ++i)
    {
        const auto line = table[i].toStdString();
        const auto input = i == 0 ? std::string ("input") : i <= 5 ? std::string (names[i - 1].utf8) : std::string ("broken.wav");
        ASSERT_EQ (line.rfind (input, 0), 0u) << line;
        const auto afterName = line.find_first_not_of (' ', input.size());
        const auto column = displayWidth (line.substr (0, afterName));
        if (outputColumn)
        {
            EXPECT_EQ (column, *outputColumn) << line;
        }
        outputColumn = column;
    }
    EXPECT_EQ (table[7], "5 of 6 files rendered, 1 failed");
}
} // namespace
} // namespace tolvar::testing
