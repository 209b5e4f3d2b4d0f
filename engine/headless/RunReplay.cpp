/*
 * Loads a recorded run and plays it against a live runtime, stopping at the first difference.
 * Reading turns each line after the header into an entry in file order and refuses anything
 * malformed, so playing can rely on ordered frames and checked ranges. Playing alternates between
 * two phases: it applies the entries due before the current frame, then runs that frame with the
 * input gathered so far. Hash entries compare the live state with the recorded one part by part,
 * and so does the closing entry.
 */
#include "engine/headless/RunReplay.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "engine/core/FormatException.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// The largest screen side a record may give, as the command line allows.
constexpr int kMaxSide = 16384;

// Checks the values of one line and words its errors with the file and line number. It keeps a
// reference to the file name, so the string must outlive it.
class LineReader {
  public:
    LineReader(const std::string& file, std::size_t number) : file_(file), number_(number) {}

    [[noreturn]] void Fail(const std::string& expected) const {
        throw FormatException(file_ + ": at line " + std::to_string(number_) + ": expected " +
                              expected);
    }
    // Accepts both integer forms the JSON library uses, as a signed value may still be 0 or more.
    // -1 is refused, and so is 3.0, which is stored as a floating-point number.
    std::uint64_t Count(const nlohmann::json& v, const char* what) const {
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0)) {
            Fail(std::string(what) + ": a whole number, 0 or more");
        }
        return v.get<std::uint64_t>();
    }
    // The lower limit is inclusive unless `above` is set. It is tested on the float, not the
    // double: 1e-50 is above 0 as a double but becomes 0 as a float, so it is refused as a "dt",
    // which would otherwise leave the clock standing.
    float Number(const nlohmann::json& v, const char* what, float low, bool above) const {
        const double d = v.is_number() ? v.get<double>() : std::nan("");
        // A value that is not a number arrives as NaN, which fails this comparison and takes the
        // same error path. The size test comes first so that only a double within float range is
        // narrowed.
        const bool fits = std::fabs(d) <= std::numeric_limits<float>::max() &&
                          (above ? static_cast<float>(d) > low : static_cast<float>(d) >= low);
        if (!fits) {
            Fail(std::string(what) + ": a number " + (above ? "above " : "of at least ") +
                 std::to_string(static_cast<int>(low)));
        }
        return static_cast<float>(d);
    }
    std::uint64_t Hash(const nlohmann::json& v, const char* what) const {
        const auto hash = v.is_string() ? StateHash::FromHex(v.get<std::string>()) : std::nullopt;
        if (!hash) {
            Fail(std::string(what) + ": sixteen hexadecimal digits");
        }
        return *hash;
    }

  private:
    const std::string& file_;
    std::size_t number_;
};

}  // namespace

RunReplay RunReplay::Read(const std::filesystem::path& path) {
    RunReplay replay;
    replay.file_ = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FormatException(replay.file_ + ": cannot open the record");
    }
    JsonText::Problem problem;
    const std::optional<std::string> text = JsonText::Read(in, problem);
    // Either the read failed and `problem` says why, or the text is held to the limits. Past the
    // throw below, `text` therefore holds a value.
    const std::optional<JsonText::Problem> beyond = text ? JsonText::Check(*text) : problem;
    if (beyond) {
        throw FormatException(replay.file_ + ": " + beyond->Text());
    }
    std::size_t number = 0;
    std::uint64_t lastFrame = 0;
    for (std::size_t start = 0; start < text->size();) {
        std::size_t end = text->find('\n', start);
        // The last row may lack its newline: it ends at the end of the text, and `start` then
        // lands beyond it and stops the loop. A final newline adds no empty row, but a blank row
        // in between fails to parse.
        end = end == std::string::npos ? text->size() : end;
        const std::string_view row(text->data() + start, end - start);
        start = end + 1;
        ++number;
        const LineReader reader(replay.file_, number);
        nlohmann::json line;
        try {
            line = nlohmann::json::parse(row);
        } catch (const nlohmann::json::exception&) {
            reader.Fail("one JSON object a line");
        }
        if (!line.is_object()) {
            reader.Fail("one JSON object a line");
        }
        // The header is kept whole and does not become an entry, so Play never sees it.
        if (number == 1) {
            if (!line.contains("record") || line["record"] != "valdrum") {
                reader.Fail("the header of a valdrum record, {\"record\": \"valdrum\", ...}");
            }
            replay.header_ = std::move(line);
            continue;
        }
        if (!replay.entries_.empty() && replay.entries_.back().kind == Entry::Kind::End) {
            reader.Fail("nothing after the end of the run");
        }
        Entry entry = replay.ReadLine(line, number);
        // Equal frames are allowed, since a step, an input line and a checkpoint can all belong
        // before the same frame. A lower one must be refused: Play only counts upwards and would
        // run frames without end waiting for it.
        if (entry.frame < lastFrame) {
            reader.Fail("frames in order: this one is before frame " + std::to_string(lastFrame));
        }
        lastFrame = entry.frame;
        replay.entries_.push_back(std::move(entry));
    }
    if (number == 0) {
        LineReader(replay.file_, 1).Fail("the header of a valdrum record");
    }
    return replay;
}

// The keys decide the kind, tested in the order "end", "second", "step"; a line with none of these
// is an input line. Unknown keys are refused only on input lines. A step is stored unchecked,
// because judging it takes the runner that Play is given.
RunReplay::Entry RunReplay::ReadLine(const nlohmann::json& line, std::size_t number) const {
    const LineReader r(file_, number);
    Entry e;
    e.line = number;
    // Shared by checkpoints and the end line. The keys are tested first because reading an absent
    // key of a const JSON object is undefined.
    const auto hashes = [&] {
        if (!line.contains("hash") || !line.contains("parts") || !line["parts"].is_array()) {
            r.Fail("\"hash\" and \"parts\" with it");
        }
        e.hash = r.Hash(line["hash"], "hash");
        for (const nlohmann::json& part : line["parts"]) {
            if (!part.is_array() || part.size() != 2 || !part[0].is_string()) {
                r.Fail("parts: [name, hash] pairs");
            }
            e.parts.push_back({part[0].get<std::string>(), r.Hash(part[1], "a part's hash")});
        }
    };
    if (line.contains("end")) {
        e.kind = Entry::Kind::End;
        e.frame = r.Count(line["end"], "end");
        hashes();
        return e;
    }
    if (!line.contains("frame")) {
        r.Fail("\"frame\" or \"end\"");
    }
    e.frame = r.Count(line["frame"], "frame");
    if (line.contains("second")) {
        e.kind = Entry::Kind::Hash;
        e.second = r.Count(line["second"], "second");
        hashes();
        return e;
    }
    if (line.contains("step")) {
        e.kind = Entry::Kind::Step;
        e.step = line["step"];
        return e;
    }
    // A field that is absent stays empty in the entry, which Play takes as unchanged since the
    // frame before.
    for (const auto& [key, value] : line.items()) {
        if (key == "frame") {
            continue;
        } else if (key == "dt") {
            e.dt = r.Number(value, "dt", 0.0f, true);
        } else if (key == "scale") {
            e.scale = r.Number(value, "scale", 0.0f, false);
        } else if (key == "touches") {
            const std::uint64_t n = r.Count(value, "touches");
            if (n > 1) {
                r.Fail("touches: 0 or 1");
            }
            e.touches = static_cast<int>(n);
        } else if (key == "at" || key == "screen") {
            if (!value.is_array() || value.size() != 2) {
                r.Fail(key + ": [x, y]");
            }
            if (key == "at") {
                // The touch position is not tied to the screen: negative values down to -1e9 pass,
                // and so do points beyond its edges.
                e.at = glm::vec2(r.Number(value[0], "at", -1e9f, false),
                                 r.Number(value[1], "at", -1e9f, false));
            } else {
                const std::uint64_t w = r.Count(value[0], "screen");
                const std::uint64_t h = r.Count(value[1], "screen");
                // The sides are compared as 64-bit counts before they are narrowed, so 4294967297
                // is refused here instead of wrapping to 1 as an int.
                if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
                    r.Fail("screen: a width and a height from 1 to " + std::to_string(kMaxSide));
                }
                e.screen = glm::ivec2(static_cast<int>(w), static_cast<int>(h));
            }
        } else if (key == "held") {
            e.held = r.Count(value, "held");
        } else if (key == "pressed") {
            e.pressed = r.Count(value, "pressed");
        } else {
            r.Fail(
                "one of frame, dt, touches, at, screen, held, pressed, scale, step, second, "
                "end: found \"" +
                key + "\"");
        }
    }
    return e;
}

// Goes through the parts before the total hash so that the error names the first part that
// differs, not just that something does. The order of the parts counts: the same parts in another
// order are a difference.
void RunReplay::Compare(const Entry& entry, const StateHash& state) const {
    const std::string where =
        file_ + ": at " +
        (entry.kind == Entry::Kind::End ? "the end" : "second " + std::to_string(entry.second)) +
        " (frame " + std::to_string(entry.frame) + "): expected ";
    const std::vector<StateHash::Part>& now = state.Parts();
    // Runs to the end of the longer list. With two parts recorded and one found now, the second
    // round reports the recorded name with "found none"; the bounds tests come first so that
    // neither list is read past its end.
    for (std::size_t i = 0; i < entry.parts.size() || i < now.size(); ++i) {
        if (i >= now.size()) {
            throw std::runtime_error(where + entry.parts[i].name + " as recorded, found none");
        }
        if (i >= entry.parts.size()) {
            throw std::runtime_error(where + "no more of the state, found " + now[i].name);
        }
        if (entry.parts[i].name != now[i].name) {
            throw std::runtime_error(where + entry.parts[i].name + " as recorded, found " +
                                     now[i].name);
        }
        if (entry.parts[i].hash != now[i].hash) {
            throw std::runtime_error(where + entry.parts[i].name + " as recorded (hash " +
                                     StateHash::Hex(entry.parts[i].hash) + "), found hash " +
                                     StateHash::Hex(now[i].hash));
        }
    }
    // Reached when all the parts agree, this still catches a total that does not match them, as in
    // a record edited by hand.
    if (entry.hash != state.Value()) {
        throw std::runtime_error(where + "hash " + StateHash::Hex(entry.hash) + ", found " +
                                 StateHash::Hex(state.Value()));
    }
}

// An entry of frame n is handled when n frames have run. With a "dt" line and a checkpoint at
// frame 0 and an end at 3, the checkpoint is compared first, three frames run, then the end is
// compared: 3 frames, 2 hashes, ended. The runtime's present input is the starting point for
// fields the record does not mention.
RunReplay::Outcome RunReplay::Play(Runtime& runtime, ScriptRunner& runner,
                                   const RunRecorder::Hasher& hasher) const {
    Outcome outcome;
    Input::State input = runtime.GetInput().GetState();
    std::optional<float> dt;
    std::size_t next = 0;
    while (next < entries_.size()) {
        for (; next < entries_.size() && entries_[next].frame == outcome.frames; ++next) {
            const Entry& e = entries_[next];
            switch (e.kind) {
                case Entry::Kind::Input:
                    dt = e.dt ? e.dt : dt;
                    input.touchCount = e.touches.value_or(input.touchCount);
                    input.position = e.at.value_or(input.position);
                    input.screenSize = e.screen.value_or(input.screenSize);
                    input.held = e.held.value_or(input.held);
                    input.pressed = e.pressed.value_or(input.pressed);
                    // The scale goes to the clock at once, so a hash entry later in the same frame
                    // is taken with it set. The other fields wait in `input` until the frame runs.
                    if (e.scale) {
                        runtime.GetTime().SetTimeScale(*e.scale);
                    }
                    break;
                case Entry::Kind::Step: {
                    // Only steps that a recording keeps: a record never writes a file.
                    if (!e.step.is_object() || e.step.size() != 1 ||
                        !runner.ActsDirectly(e.step.begin().key())) {
                        LineReader(file_, e.line).Fail("a step that acts on the game directly");
                    }
                    // A step that ran frames itself would put the runtime ahead of outcome.frames,
                    // and later entries would be applied too late. The runtime's own counter shows
                    // it.
                    const std::uint64_t before = runtime.GetTime().FrameCount();
                    runner.RunStep(e.step, file_ + ": line " + std::to_string(e.line), 0);
                    if (runtime.GetTime().FrameCount() != before) {
                        LineReader(file_, e.line).Fail("a step that acts between frames");
                    }
                    break;
                }
                case Entry::Kind::Hash:
                case Entry::Kind::End:
                    Compare(e, hasher());
                    ++outcome.hashes;
                    outcome.ended = e.kind == Entry::Kind::End;
                    break;
            }
        }
        // The last entry describes the state before its frame, so that frame is not run.
        if (next == entries_.size()) {
            break;
        }
        // The error names the entry still waiting to be reached, as no frame can run towards it
        // without a delta.
        if (!dt) {
            LineReader(file_, entries_[next].line).Fail("the \"dt\" of the first frame before it");
        }
        runtime.GetInput().SetState(input);
        runtime.Frame(*dt);
        ++outcome.frames;
    }
    return outcome;
}

}  // namespace engine
