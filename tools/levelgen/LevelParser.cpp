/*
 * Reads the text of a level file line by line into a LevelDescription. Each line is split into
 * words, its first word picks a handler from a table, and the handler takes the rest through a
 * LineReader and stores the record. A handler stops at a fault by throwing SyntaxError, which Line
 * catches and notes with its place before going on, so one run reports the faults of many lines.
 * Finish then either throws them all as one LevelError or hands over the description. Whether
 * names and keys fit together is not tested here.
 */
#include "tools/levelgen/LevelParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "tools/levelgen/LevelError.h"

namespace levelgen {

namespace {

// Carries the message without its place, which Line adds. It does not leave this file's parser.
struct SyntaxError {
    std::string message;
};

// The words of one line; "(", ")" and ":" stand alone even when written against a word.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    // Ends the current word, if there is one, so that runs of blanks give no empty words.
    auto flush = [&] {
        if (!word.empty()) out.push_back(word);
        word.clear();
    };
    for (char c : line) {
        // Starts a comment anywhere, even directly after a word; what was read of that word is
        // kept by the last flush.
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else if (c == '(' || c == ')' || c == ':') {
            // Ends the word before the sign is added, which keeps their order: "A(3 4):5" becomes
            // A, (, 3, 4, ), :, 5.
            flush();
            out.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

// Hands out the words of one line from left to right. The readers move past what they take and
// throw SyntaxError when it does not fit.
class LineReader {
public:
    explicit LineReader(std::vector<std::string> tokens) : mTokens(std::move(tokens)) {}

    bool AtEnd() const { return mNext >= mTokens.size(); }
    // Only valid before the end of the line; callers ask AtEnd first.
    const std::string& Peek() const { return mTokens[mNext]; }
    std::string Word(const char* what) {
        if (AtEnd()) throw SyntaxError{std::string("expected ") + what + " at the end of the line"};
        return mTokens[mNext++];
    }
    void Expect(const std::string& token) {
        const std::string got = Word(("'" + token + "'").c_str());
        if (got != token) throw SyntaxError{"expected '" + token + "', found '" + got + "'"};
    }
    float Number(const char* what) {
        const std::string w = Word(what);
        float v = 0;
        const char* end = w.data() + w.size();
        // The whole word must be used up, so "3m" is refused. from_chars ignores the locale and
        // takes no leading plus sign, but it does accept "inf" and "nan", which is why the value
        // is also tested for being finite.
        auto [p, ec] = std::from_chars(w.data(), end, v);
        if (ec != std::errc() || p != end || !std::isfinite(v))
            throw SyntaxError{std::string("expected ") + what + " (a number), found '" + w + "'"};
        return v;
    }
    int Integer(const char* what) {
        const std::string w = Word(what);
        int v = 0;
        const char* end = w.data() + w.size();
        auto [p, ec] = std::from_chars(w.data(), end, v);
        // A value too large for int sets ec and is refused rather than cut down. "4.0" is refused
        // too, as reading stops at the point and p is not at the end.
        if (ec != std::errc() || p != end)
            throw SyntaxError{std::string("expected ") + what + " (a whole number), found '" + w + "'"};
        return v;
    }
    // "(x z)" on the ground, or "(x y z)".
    glm::vec3 Point() {
        Expect("(");
        std::vector<float> v;
        while (!AtEnd() && Peek() != ")") v.push_back(Number("a coordinate"));
        // The loop above stops at the closing bracket or at the end of the line; in the second
        // case this call reports the missing bracket.
        Expect(")");
        if (v.size() == 2) return {v[0], 0, v[1]};
        if (v.size() == 3) return {v[0], v[1], v[2]};
        throw SyntaxError{"a point is (x z) or (x y z), found " + std::to_string(v.size()) + " numbers"};
    }
    void End() {
        if (!AtEnd()) throw SyntaxError{"unexpected '" + Peek() + "' after the end of the statement"};
    }

private:
    std::vector<std::string> mTokens;
    size_t mNext = 0;
};

// The leading letter keeps names distinct from numbers, brackets and colons, so a stray key such
// as 5 in a list of nodes is reported instead of becoming a junction name.
bool IsName(const std::string& w) {
    if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0]))) return false;
    for (char c : w)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Options written as "name value" pairs after the fixed part of a statement.
void Options(LineReader& r, const std::map<std::string, std::function<void()>>& options) {
    // Takes the options in any order. Each handler reads its own value from the same reader, so
    // the loop resumes at the next option's name; a repeated option overwrites the earlier value.
    while (!r.AtEnd()) {
        const std::string w = r.Word("an option");
        auto it = options.find(w);
        if (it == options.end()) {
            std::string known;
            for (const auto& [name, read] : options) known += (known.empty() ? "" : ", ") + name;
            throw SyntaxError{"unknown option '" + w + "' (known: " + known + ")"};
        }
        it->second();
    }
}

// Builds one level over many calls of Line, followed by a single Finish, which moves the level
// out.
class Parser {
public:
    explicit Parser(const std::string& file) { mLevel.file = file; }

    void Line(const std::string& text, int number) {
        std::vector<std::string> tokens = Tokens(text);
        // Blank lines and lines holding just a comment have no words and are skipped, though Parse
        // still counts them.
        if (tokens.empty()) return;
        const Origin at{mLevel.file, number};
        LineReader r(std::move(tokens));
        try {
            const std::string statement = r.Word("a statement");
            auto it = Statements().find(statement);
            if (it == Statements().end()) throw SyntaxError{"unknown statement '" + statement + "'"};
            (this->*(it->second))(r, at);
            // Words left over after a complete statement are a fault. Its record may already be
            // stored by then, but that does no harm: the noted problem makes Finish throw, so the
            // level is not handed out.
            r.End();
        } catch (const SyntaxError& e) {
            mProblems.push_back(at.Text() + ": " + e.message);
        }
    }

    LevelDescription Finish() {
        if (mLevel.scene.empty()) mProblems.push_back(mLevel.file + ": no 'scene' statement names the level's scene");
        if (!mProblems.empty()) throw LevelError(mProblems);
        return std::move(mLevel);
    }

private:
    using Statement = void (Parser::*)(LineReader&, const Origin&);

    static const std::map<std::string, Statement>& Statements() {
        // Built on the first call and shared by all parsers. A new statement needs an entry here
        // and a handler with the same signature.
        static const std::map<std::string, Statement> table = {
            {"scene", &Parser::Scene},   {"kind", &Parser::Kind},         {"smoothness", &Parser::Smoothness},
            {"saws", &Parser::Saws},     {"junction", &Parser::Junction}, {"branch", &Parser::Branch},
            {"trees", &Parser::Trees},   {"gold", &Parser::GoldRow},      {"train", &Parser::Train},
            {"camera", &Parser::Camera},
        };
        return table;
    }

    void Once(const char* statement, bool seen) {
        if (seen) throw SyntaxError{std::string("'") + statement + "' is given twice"};
    }

    void Scene(LineReader& r, const Origin& at) {
        // An empty scene name doubles as the mark that none was given, the same test that Finish
        // makes.
        Once("scene", !mLevel.scene.empty());
        mLevel.scene = r.Word("the scene's name");
        if (!IsName(mLevel.scene)) throw SyntaxError{"'" + mLevel.scene + "' is no valid scene name"};
        mLevel.sceneAt = at;
    }
    void Kind(LineReader& r, const Origin&) {
        // The level starts out as Stage, so its kind alone cannot tell whether the statement was
        // seen; hence the separate flag.
        Once("kind", mKindSeen);
        mKindSeen = true;
        const std::string k = r.Word("Stage or Gold");
        if (k == "Stage")
            mLevel.kind = LevelKind::Stage;
        else if (k == "Gold")
            mLevel.kind = LevelKind::Gold;
        else
            throw SyntaxError{"the kind is Stage or Gold, found '" + k + "'"};
    }
    void Smoothness(LineReader& r, const Origin&) {
        mLevel.smoothness = r.Integer("the samples per curve segment");
        // The message and the bound must change together, as must those of the other limits below.
        if (mLevel.smoothness < 2) throw SyntaxError{"smoothness must be at least 2"};
    }
    void Saws(LineReader& r, const Origin&) {
        mLevel.saws = r.Integer("the number of saws");
        if (mLevel.saws < 1) throw SyntaxError{"a level needs at least one saw"};
    }
    void Junction(LineReader& r, const Origin& at) {
        JunctionDesc j;
        j.at = at;
        j.name = r.Word("the junction's name");
        if (!IsName(j.name)) throw SyntaxError{"'" + j.name + "' is no valid junction name (it starts with a letter)"};
        j.position = r.Point();
        // In "junction A (0 10): 34 5 6" the colon ends the fixed part, and the remaining words
        // are branch keys, kept in their written order. An empty list passes here and is reported
        // by LevelChecker.
        r.Expect(":");
        while (!r.AtEnd()) j.branches.push_back(r.Integer("a branch key"));
        mLevel.junctions.push_back(std::move(j));
    }
    void Branch(LineReader& r, const Origin& at) {
        BranchDesc b;
        b.at = at;
        b.key = r.Integer("the branch's key");
        r.Expect(":");
        while (!r.AtEnd()) {
            BranchNodeDesc n;
            // An opening bracket marks a curve node and anything else must be a name. Names are
            // not looked up, so a branch may mention a junction that is declared further down.
            if (r.Peek() == "(") {
                n.position = r.Point();
            } else {
                n.junction = r.Word("a node");
                if (!IsName(n.junction))
                    throw SyntaxError{"'" + n.junction + "' is neither a junction name nor a point"};
            }
            b.nodes.push_back(std::move(n));
        }
        mLevel.branches.push_back(std::move(b));
    }
    void Row(LineReader& r, const Origin& at, PickupKind kind) {
        PickupRowDesc p;
        p.at = at;
        p.kind = kind;
        p.branch = r.Integer("the branch's key");
        r.Expect("every");
        p.spacing = r.Number("the spacing");
        // PlacePickups divides by the spacing, so zero must not get through.
        if (p.spacing <= 0) throw SyntaxError{"the spacing must be above 0"};
        // The handlers refer to the local p and r, which is sound because Options runs them before
        // it returns. In "trees 5 every 4 from 2 to -2 score 3", the options after the spacing may
        // be left out and then keep their defaults.
        Options(r, {{"from", [&] { p.from = r.Number("a distance"); }},
                    {"to", [&] { p.to = r.Number("a distance"); }},
                    {"score", [&] { p.score = r.Integer("a score"); }}});
        mLevel.pickups.push_back(p);
    }
    void Trees(LineReader& r, const Origin& at) { Row(r, at, PickupKind::Tree); }
    void GoldRow(LineReader& r, const Origin& at) { Row(r, at, PickupKind::Gold); }
    void Train(LineReader& r, const Origin& at) {
        // The train is stored at the very end of this handler, so a statement that failed halfway
        // does not count as given.
        Once("train", mLevel.train.has_value());
        TrainDesc t;
        t.at = at;
        t.branch = r.Integer("the branch the head starts on");
        r.Expect("head");
        t.headBeforeEnd = r.Number("the head's distance before the branch's end");
        // The tail's branches are optional, but once "behind" is read the rest of the line belongs
        // to them, as in "train 34 head 5 behind 7 8".
        if (!r.AtEnd()) {
            r.Expect("behind");
            while (!r.AtEnd()) t.behind.push_back(r.Integer("a branch key"));
        }
        mLevel.train = t;
    }
    void Camera(LineReader& r, const Origin& at) {
        Once("camera", mCameraSeen);
        mCameraSeen = true;
        // A reference into the level, so options that are not written keep the defaults of
        // CameraDesc.
        CameraDesc& c = mLevel.camera;
        c.at = at;
        Options(r, {{"x", [&] { c.x = r.Number("a position"); }},
                    {"height", [&] { c.height = r.Number("a height"); }},
                    {"back", [&] { c.back = r.Number("a distance"); }},
                    {"pitch", [&] { c.pitch = r.Number("an angle"); }}});
    }

    LevelDescription mLevel;
    std::vector<std::string> mProblems;
    bool mKindSeen = false;
    bool mCameraSeen = false;
};

}  // namespace

LevelDescription LevelParser::Parse(const std::string& text, const std::string& file) {
    Parser p(file);
    std::istringstream in(text);
    std::string line;
    // Lines count from 1, as editors show them, since the number goes into every Origin.
    for (int n = 1; std::getline(in, line); ++n) p.Line(line, n);
    return p.Finish();
}

LevelDescription LevelParser::ParseFile(const std::string& path) {
    // Binary mode leaves carriage returns in the text; Tokens treats them as blanks, so files with
    // either kind of line ending read the same.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError({path + ": cannot read the file"});
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace levelgen
