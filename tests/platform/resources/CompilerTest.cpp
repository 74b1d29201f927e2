// nimbolux-rc on scripts it must refuse: each stops with "FILE:LINE: error: ...", a failing
// exit status and no output file, which is what stops the build.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Result of one run of the compiler. The status stays -1 when the pipe cannot be opened or the
// program ends without exiting by itself, so neither case can pass for the 0 or 1 that the tests
// expect.
struct CompileRun {
    int status = -1;
    std::string output;  // standard error and output together
};

// Each test gets a fresh directory of its own, so scripts, headers and output files of one test
// cannot be seen by another, even when tests run in parallel.
class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/nimbolux-rc-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the compiler starts. Binary mode keeps the bytes and line ends exactly as given.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Writes the script as test.rc, runs the compiler through the shell and collects what it
    // prints. Other files in the directory stay, so a test can write headers or pictures first and
    // name them in the script.
    CompileRun Compile(const std::string& script) {
        Write("test.rc", script);
        // popen captures standard output alone, so 2>&1 is what brings the error messages into the
        // pipe. The single quotes keep each path one shell word.
        const std::string command = std::string("'") + NIMBOLUX_RC_PROGRAM + "' '" +
                                    (dir / "test.rc").string() + "' -o '" + Output().string() +
                                    "' --symbol table 2>&1";
        CompileRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char chunk[512];
        // Reads until fread gives 0, before pclose: a compiler with much to print would otherwise
        // block on a full pipe or be cut off.
        while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
            run.output.append(chunk, n);
        // pclose waits for the program and returns a wait status, not the exit code, hence the
        // macros.
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path Output() const { return dir / "out.cpp"; }

    fs::path dir;
};

struct BadScript {
    const char* what;
    const char* script;
    int line;
    // Searched for as a substring, so it may be the beginning or the end of a longer message.
    const char* message;  // what follows "error: "
};

const char kDialogHead[] = "1 DIALOG 0, 0, 100, 50\nBEGIN\n";

const BadScript kBadScripts[] = {
    {"a missing comma", "1 DIALOG 0, 0, 100\n50\nBEGIN\nEND\n", 2,
     "expected ',', found the number 50"},
    {"an unknown resource type", "\n1 DAILOG 0, 0, 1, 1\n", 2,
     "expected DIALOG, ICON or STRINGTABLE, found 'DAILOG'"},
    {"a dialog without BEGIN", "1 DIALOG 0, 0, 1, 1\nCAPTIO \"x\"\n", 2,
     "expected STYLE, EXSTYLE, CAPTION, FONT, CLASS or BEGIN, found 'CAPTIO'"},
    {"an unknown control", "1 DIALOG 0, 0, 1, 1\nBEGIN\n    BUTTON \"x\", 1, 0, 0, 1, 1\nEND\n", 3,
     "expected a control (CONTROL, LTEXT"},
    {"a dialog never ended", "1 DIALOG 0, 0, 1, 1\nBEGIN\n    LTEXT \"x\", 1, 0, 0, 1, 1\n", 3,
     "or END, found the end of the file"},
    {"a text without quotes", "1 DIALOG 0, 0, 1, 1\nBEGIN\n\n    LTEXT Name, 1, 0, 0, 1, 1\nEND\n",
     4, "expected the text in quotes, found 'Name'"},
    {"an unknown style", "1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2,
     "unknown name 'WS_NOSUCH'"},
    {"a style that is a string", "1 DIALOG 0, 0, 1, 1\nSTYLE \"WS_POPUP\"\nBEGIN\nEND\n", 2,
     "expected a number, found a string"},
    {"a caption without quotes", "1 DIALOG 0, 0, 1, 1\nCAPTION Settings\nBEGIN\nEND\n", 2,
     "expected the caption in quotes, found 'Settings'"},
    {"a position beyond 16 bits", "1 DIALOG 0, 0, 40000, 1\nBEGIN\nEND\n", 1,
     "position or size beyond -32768 to 32767"},
    {"a number beyond 32 bits", "1 DIALOG 0, 0, 99999999999, 1\nBEGIN\nEND\n", 1,
     "number too large for 32 bits"},
    {"a resource number beyond 16 bits", "70000 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", 1,
     "a resource number must be between 0 and 65535"},
    {"a dialog given twice", "1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n",
     4, "dialog 1 given twice"},
    {"a string not closed", "STRINGTABLE\nBEGIN\n    1, \"Nimbolux\nEND\n", 3,
     "string not closed before the line end"},
    {"a string without quotes", "STRINGTABLE\nBEGIN\n    1, Nimbolux\nEND\n", 3,
     "expected a string in quotes, found 'Nimbolux'"},
    {"a string given twice", "STRINGTABLE\nBEGIN\n    1 \"a\"\n    1 \"b\"\nEND\n", 4,
     "string 1 given twice"},
    {"a string table without BEGIN", "STRINGTABLE\n    1 \"a\"\n", 2,
     "expected BEGIN or '{', found the number 1"},
    {"a missing icon file", "\n100 ICON \"missing.png\"\n", 2, "cannot read "},
    {"an icon that is no PNG", "100 ICON \"notpng.png\"\n", 1, "notpng.png is not a PNG file"},
    {"a stray character", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  @\nEND\n", 3, "unexpected character '@'"},
    {"a comment not closed", "\n/* never closed\n1 DIALOG 0, 0, 1, 1\n", 2, "comment not closed"},
    {"an unknown directive", "#pragma once\n#iclude \"x.h\"\n", 2, "unknown directive #iclude"},
    {"a missing header", "#include \"missing.h\"\n", 1, "cannot read "},
    {"#if", "#if 1\n#endif\n", 1, "#if is not understood; use #ifdef or #ifndef"},
    {"#ifdef without #endif", "#define X\n#ifdef X\n#endif\n#ifndef X\n", 4,
     "#ifdef without #endif"},
    {"#endif without #ifdef", "\n#endif\n", 2, "#endif without #ifdef"},
    {"a macro defined by itself", "#define A A B\n1 DIALOG A, 0, 1, 1\n", 2,
     "A is defined by itself"},
};

TEST_F(ResourceCompiler, RefusesWhatItCannotReadWithTheFileAndLine) {
    Write("notpng.png", "GIF89a, not a PNG at all, long enough to be read");
    for (const BadScript& bad : kBadScripts) {
        SCOPED_TRACE(bad.what);
        // Removes any output of an earlier round, so that the check at the end of the loop speaks
        // of this script alone.
        fs::remove(Output());
        const CompileRun run = Compile(bad.script);
        EXPECT_EQ(run.status, 1);
        const std::string place =
            (dir / "test.rc").string() + ":" + std::to_string(bad.line) + ": error: ";
        // rfind with position 0 matches only at the very start, so nothing may be printed before
        // the place of the error.
        EXPECT_EQ(run.output.rfind(place, 0), 0u) << run.output;
        EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(Output())) << "no output for a refused script";
    }
}

TEST_F(ResourceCompiler, AnErrorInAHeaderNamesTheHeader) {
    // The #ifdef left open on the last line is in the header, while the script itself is well
    // formed. The error must therefore come from the end of the header, not from the end of the
    // script.
    Write("ids.h", "#define IDD_ONE 1\n#define IDD_TWO\n#ifdef IDD_ONE\n");
    const CompileRun run = Compile("#include \"ids.h\"\nIDD_ONE DIALOG 0, 0, 1, 1\nBEGIN\nEND\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find((dir / "ids.h").string() + ":"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("#ifdef without #endif"), std::string::npos) << run.output;
}

TEST_F(ResourceCompiler, AGoodScriptGivesCodeAndNothingOnStandardError) {
    // The counterpart of the refusals: with standard error in the pipe, even a warning would make
    // the output differ from the empty string. The head leaves the dialog open, and the text added
    // here closes it.
    const CompileRun run = Compile(std::string(kDialogHead) +
                                   "    LTEXT \"&Name:\", -1, 7, 9, 30, 8\nEND\n"
                                   "STRINGTABLE\nBEGIN\n    1, \"Nimbolux\"\nEND\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::exists(Output()));
}

}  // namespace
