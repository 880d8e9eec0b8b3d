// The scripted input of headless runs, fed straight into an Input frame by frame.
#include <gtest/gtest.h>

#include "app/common/ScriptedInput.h"

namespace {

using tb::Input;
using tb::ScriptedInput;
using tb::TouchPhase;
using tb::Vec2;

// One script and one Input kept together across frames, so a held button or a lost focus carries
// from one run to the next. The frame is begun before the script is polled, so what the script
// adds belongs to the frame the test then looks at.
struct Frames {
    explicit Frames(ScriptedInput s) : script(std::move(s)) {}
    ScriptedInput script;
    Input in;
    void run(long frame) {
        in.beginFrame();
        script.poll(in, frame);
    }
};

TEST(ScriptedInputTest, LinesApplyAtTheStartOfTheirFrameInFileOrder) {
    Frames f(ScriptedInput::parse(
        "{\"frame\":3,\"type\":\"touch\",\"phase\":\"began\",\"finger\":1,\"x\":640,\"y\":360}\n"
        "\n"
        "{\"frame\":2,\"type\":\"mouse\",\"action\":\"down\",\"x\":10,\"y\":20}\n"
        "{\"frame\":3,\"type\":\"touch\",\"phase\":\"moved\",\"finger\":1,\"x\":600,\"y\":300}\n"
        "{\"frame\":4,\"type\":\"mouse\",\"action\":\"up\"}\n"
        "{\"frame\":4,\"type\":\"touch\",\"phase\":\"ended\",\"finger\":1,\"x\":600,\"y\":300}\n"
        "{\"frame\":5,\"type\":\"back\"}\n",
        "input.jsonl"));
    // The text has seven lines, one of them blank; the blank one is accepted and adds no event,
    // which leaves six.
    EXPECT_EQ(f.script.size(), 6u);

    // No line names frame 1, so polling it must leave the Input untouched rather than deliver the
    // first line early.
    f.run(1);
    EXPECT_EQ(f.in.touchCount(), 0);
    EXPECT_FALSE(f.in.mouseDown());

    f.run(2);  // a line written after later frames still comes at its own frame
    EXPECT_TRUE(f.in.mouseDown());
    EXPECT_EQ(f.in.mousePosition(), (Vec2{10, 20}));

    f.run(3);  // began then moved in the same frame: the later line wins
    ASSERT_EQ(f.in.touchCount(), 1);
    EXPECT_EQ(f.in.touch(0).fingerId, 1);
    EXPECT_EQ(f.in.touch(0).position, (Vec2{600, 300}));
    // The button went down in frame 2 and no line has let it go: held lasts until the up, while
    // down is true for the frame of the press alone.
    EXPECT_TRUE(f.in.mouseHeld());
    EXPECT_FALSE(f.in.mouseDown());

    f.run(4);
    EXPECT_TRUE(f.in.mouseUp());
    EXPECT_EQ(f.in.mousePosition(), (Vec2{10, 20}));  // an up without a position keeps the last one
    // A touch that ends is still listed in that frame, with the phase Ended, so game code gets to
    // see the release; it is gone from the list in the next one.
    ASSERT_EQ(f.in.touchCount(), 1);
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(f.in.backPressed());

    f.run(5);
    EXPECT_EQ(f.in.touchCount(), 0);
    EXPECT_TRUE(f.in.backPressed());
    f.run(6);
    EXPECT_FALSE(f.in.backPressed());
}

TEST(ScriptedInputTest, WorldPositionsGoThroughTheCameraOfTheirFrame) {
    Frames f(ScriptedInput::parse("{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\",\"world\":[1,2]}\n"
                                  "{\"frame\":2,\"type\":\"mouse\",\"action\":\"move\",\"world\":[-1,0.5]}\n"
                                  "{\"frame\":3,\"type\":\"mouse\",\"action\":\"down\",\"world\":[0,0]}\n",
                                  "input.jsonl"));
    // The lambda captures scale by reference, so changing it between runs stands for a camera that
    // changes after the script was parsed. World positions therefore have to be converted when
    // their frame is polled, not in parse.
    float scale = 100;
    f.script.setWorldToScreen([&](Vec2 w) -> std::optional<Vec2> {
        if (scale == 0) return std::nullopt;
        return Vec2{640 + w.x * scale, 360 + w.y * scale};
    });
    std::vector<std::string> errors;
    f.script.setErrorSink([&](const std::string& e) { errors.push_back(e); });

    // At scale 100 the world point (1, 2) lands on 640 + 100 = 740 and 360 + 200 = 560.
    f.run(1);
    ASSERT_EQ(f.in.touchCount(), 1);
    EXPECT_EQ(f.in.touch(0).position, (Vec2{740, 560}));
    scale = 50;  // the camera moved between frames
    // At scale 50 the point (-1, 0.5) gives 640 - 50 = 590 and 360 + 25 = 385; a conversion kept
    // from the first scale would have given (540, 410).
    f.run(2);
    EXPECT_EQ(f.in.mousePosition(), (Vec2{590, 385}));
    scale = 0;  // no camera: the line is reported and skipped
    f.run(3);
    EXPECT_FALSE(f.in.mouseDown());
    // Exactly one error over the three frames: the first two lines converted without complaint,
    // and the third is reported once, with its file and line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("input.jsonl:3"), std::string::npos) << errors[0];
}

TEST(ScriptedInputTest, ABadLineNamesTheFileAndTheLine) {
    // Each pair holds a malformed line and a piece of text the error must contain. The first line
    // lacks its closing brace; the others are valid JSON that breaks a rule on keys, values or
    // positions.
    const char* cases[][2] = {
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\",\"x\":1,\"y\":2", "not valid JSON"},
        {"[1, 2]", "object"},
        {"{\"type\":\"back\"}", "frame"},
        {"{\"frame\":-1,\"type\":\"back\"}", "frame"},
        {"{\"frame\":1,\"type\":\"keyboard\"}", "type"},
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"pressed\",\"x\":1,\"y\":2}", "phase"},
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\"}", "position"},
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\",\"x\":1}", "\"y\""},
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\",\"x\":1,\"y\":2,\"world\":[1,2]}", "not both"},
        {"{\"frame\":1,\"type\":\"touch\",\"phase\":\"began\",\"world\":[1]}", "world"},
        {"{\"frame\":1,\"type\":\"mouse\",\"action\":\"click\"}", "action"},
        {"{\"frame\":1,\"type\":\"mouse\",\"action\":\"move\"}", "position"},
        {"{\"frame\":1,\"type\":\"back\",\"finger\":0}", "\"finger\" does not belong to a back event"},
        {"{\"frame\":1,\"type\":\"back\",\"fram\":2}", "unknown key \"fram\""},
    };
    for (auto& c : cases) {
        std::string text = std::string("{\"frame\":1,\"type\":\"back\"}\n") + c[0] + "\n";
        try {
            ScriptedInput::parse(text, "run.jsonl");
            // Reached when parse returns without throwing. It records a failure and lets the loop
            // go on, so one run reports every case that was wrongly accepted.
            ADD_FAILURE() << "accepted: " << c[0];
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the file and line as a prefix of the message.
            EXPECT_EQ(what.rfind("run.jsonl:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c[1]), std::string::npos) << c[0] << " -> " << what;
        }
    }
}

TEST(ScriptedInputTest, FocusAndBackgroundLinesSetWhetherTheAppIsInFront) {
    Frames f(ScriptedInput::parse("{\"frame\":1,\"type\":\"focus\",\"state\":\"lost\"}\n"
                                  "{\"frame\":2,\"type\":\"background\",\"state\":\"lost\"}\n"
                                  "{\"frame\":3,\"type\":\"focus\",\"state\":\"gained\"}\n"
                                  "{\"frame\":4,\"type\":\"background\",\"state\":\"gained\"}\n",
                                  "input.jsonl"));
    // Focus and background are separate states: losing focus does not put the app in the
    // background, and in frame 3 gaining focus does not bring it back from there.
    f.run(1);
    EXPECT_FALSE(f.in.hasFocus());
    EXPECT_FALSE(f.in.inBackground());
    f.run(2);
    EXPECT_TRUE(f.in.inBackground());
    f.run(3);
    EXPECT_TRUE(f.in.hasFocus()) << "a state holds until a line changes it";
    EXPECT_TRUE(f.in.inBackground());
    f.run(4);
    EXPECT_FALSE(f.in.inBackground());

    // The three ways a state can be wrong: absent where it is required, holding an unknown word,
    // and given to an event that takes none.
    for (auto [line, why] : {std::pair{"{\"frame\":1,\"type\":\"focus\"}", "missing \"state\""},
                             {"{\"frame\":1,\"type\":\"background\",\"state\":\"away\"}", "\"state\" is \"away\""},
                             {"{\"frame\":1,\"type\":\"back\",\"state\":\"lost\"}", "does not belong"}}) {
        try {
            ScriptedInput::parse(line, "run.jsonl");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << line << " -> " << e.what();
        }
    }
}

}  // namespace
