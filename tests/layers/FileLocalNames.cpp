// Lists the names each source of a tree like src/ keeps to itself (what its unnamed namespaces define:
// functions, variables, types, aliases and the enumerators of unscoped enums; and at any namespace
// scope its `static` names, its constants and the names its using-declarations and aliases bring in)
// and fails, naming every place, when two sources of one library have the same such name, or when a
// source repeats a name that a header of its library declares at namespace scope. Two using-declarations
// or aliases of one name that say the same thing are no clash: the language allows them twice. The sources of a library compile in batches
// (cmake/QelTargets.cmake) whose boundaries move with every file added: two such names meet, and the
// build breaks, two files away from the change that moved them together.
//
// A library is src/<library>/, or src/platform/<part>/ and src/programs/<program>/. The reading is a
// tokenizer, not a compiler: comments, literals, preprocessor lines and the bodies of functions and
// classes are skipped, and a declaration's name is the word before its first `(`, `=`, `{`, `[` or
// `;` outside template brackets.
//
// Run as: file_local_names [--list] <src>; prints what it finds and exits 1 when it finds anything;
// with --list it first prints every name of every unnamed namespace, "<file>:<line>: <name>" a line.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Token {
    std::string
        text; // a word, a number ("0"), a literal ("\"") or one punctuation character ("::" kept whole)
    int line;
};

bool IsWordStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWord(const std::string& text)
{
    return !text.empty() && IsWordStart(text.front());
}

// The tokens of `code` with comments, preprocessor lines and the insides of literals left out.
std::vector<Token> Tokenize(const std::string& code)
{
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    const std::size_t size = code.size();
    std::size_t i = 0;
    auto advanceTo = [&](std::size_t end) {
        for (; i < end && i < size; ++i)
            if (code[i] == '\n')
                ++line;
    };
    while (i < size) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < size && code[i + 1] == '/') {
            while (i < size && code[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < size && code[i + 1] == '*') {
            const std::size_t end = code.find("*/", i + 2);
            advanceTo(end == std::string::npos ? size : end + 2);
            continue;
        }
        if (c == '#' && lineStart) {
            while (i < size && code[i] != '\n') {
                if (code[i] == '\\' && i + 1 < size && code[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        const int startLine = line;
        if (IsWordStart(c)) {
            std::size_t end = i;
            while (end < size && IsWordChar(code[end]))
                ++end;
            const std::string word = code.substr(i, end - i);
            const bool rawPrefix
                = word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
            if (rawPrefix && end < size && code[end] == '"') {
                const std::size_t open = code.find('(', end);
                const std::string closing = ")" + code.substr(end + 1, open - end - 1) + "\"";
                const std::size_t close = code.find(closing, open);
                advanceTo(close == std::string::npos ? size : close + closing.size());
                tokens.push_back({"\"", startLine});
                continue;
            }
            i = end;
            tokens.push_back({word, startLine});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))
            || (c == '.' && i + 1 < size && std::isdigit(static_cast<unsigned char>(code[i + 1])))) {
            // A number runs on through digit separators, suffixes and exponent signs.
            ++i;
            while (i < size) {
                const char d = code[i];
                if ((d == '+' || d == '-') && std::strchr("eEpP", code[i - 1]) != nullptr)
                    ++i;
                else if (IsWordChar(d) || d == '.' || d == '\'')
                    ++i;
                else
                    break;
            }
            tokens.push_back({"0", startLine});
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < size && code[i] != c) {
                if (code[i] == '\\')
                    ++i;
                else if (code[i] == '\n')
                    ++line;
                ++i;
            }
            ++i;
            tokens.push_back({"\"", startLine});
            continue;
        }
        if (c == ':' && i + 1 < size && code[i + 1] == ':') {
            tokens.push_back({"::", startLine});
            i += 2;
            continue;
        }
        tokens.push_back({std::string(1, c), startLine});
        ++i;
    }
    return tokens;
}

// Words that stand before a parenthesis without being the name declared.
const std::set<std::string> WordsBeforeNoName = {"decltype", "alignas", "alignof", "sizeof", "noexcept",
    "__attribute__", "__declspec", "operator", "void", "bool", "char", "int", "long", "short", "unsigned",
    "signed", "float", "double", "auto", "const", "constexpr", "static", "inline", "return", "requires"};

// A macro written at namespace scope as a statement of its own (Q_DECLARE_METATYPE(...),
// Q_NAMESPACE): capitals with an underscore.
bool IsMacroName(const std::string& word)
{
    return word.size() > 2 && word.find('_') != std::string::npos
        && std::all_of(word.begin(), word.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c))
                   || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
           });
}

// Reads the declarations of one file at namespace scope: the name of each, and whether it stands in an
// unnamed namespace.
// How a name at namespace scope is kept to its file besides an unnamed namespace.
enum class Kind {
    Plain,    // not at all: a function, type or variable the library may share
    Static,   // `static`
    Constant, // a `const` or `constexpr` variable
    Alias,    // a using-declaration or alias
};

class DeclarationReader {
public:
    // A name at namespace scope: where, in which namespace (written without the top `qel`), whether it
    // stands in an unnamed namespace, how else its file may keep it to itself, and what a
    // using-declaration or alias names.
    struct Found {
        Token name;
        std::string scope;
        bool unnamed;
        Kind kind;
        std::string target;
    };
    using FoundNames = std::vector<Found>;

    explicit DeclarationReader(std::vector<Token> tokens)
        : tokens_(std::move(tokens))
    {
    }

    FoundNames Names()
    {
        FoundNames names;
        std::size_t i = 0;
        while (i < tokens_.size())
            ReadScope(i, false, names);
        return names;
    }

private:
    const std::string& At(std::size_t i) const
    {
        static const std::string end;
        return i < tokens_.size() ? tokens_[i].text : end;
    }

    // The index after the bracket that closes the one at `i` ("(", "[", "{" or "<").
    std::size_t SkipBalanced(std::size_t i) const
    {
        const std::string open = At(i);
        const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
        int depth = 0;
        for (; i < tokens_.size(); ++i) {
            const std::string& text = tokens_[i].text;
            if (open == "<" && (text == "(" || text == "[" || text == "{")) {
                i = SkipBalanced(i) - 1;
                continue;
            }
            if (text == open)
                ++depth;
            else if (text == close && --depth == 0)
                return i + 1;
        }
        return i;
    }

    // The index after the `;` that ends the declaration at `i`, with brackets skipped whole.
    std::size_t SkipToSemicolon(std::size_t i) const
    {
        while (i < tokens_.size() && At(i) != ";") {
            if (At(i) == "(" || At(i) == "[" || At(i) == "{")
                i = SkipBalanced(i);
            else if (At(i) == "}")
                return i; // the end of the enclosing scope
            else
                ++i;
        }
        return i + (i < tokens_.size() ? 1 : 0);
    }

    // Reads declarations until the `}` that closes the scope (consumed) or the end of the file.
    void ReadScope(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        while (i < tokens_.size()) {
            if (At(i) == "}") {
                ++i;
                return;
            }
            ReadDeclaration(i, fileLocal, names);
        }
    }

    void Add(std::size_t at, bool fileLocal, FoundNames& names, Kind kind = Kind::Plain,
             std::string target = {}) const
    {
        std::string scope;
        for (const std::string& part : scope_)
            scope += (scope.empty() ? "" : "::") + part;
        names.push_back({tokens_[at], scope, fileLocal, kind, std::move(target)});
    }

    // The tokens from `from` up to `to` as one text, written from the top namespace down whether the
    // source wrote `::qel::db::X`, `qel::db::X` or `db::X`.
    std::string Target(std::size_t from, std::size_t to) const
    {
        if (At(from) == "::")
            ++from;
        if (At(from) == "qel" && At(from + 1) == "::")
            from += 2;
        std::string text;
        for (std::size_t k = from; k < to; ++k)
            text += At(k);
        return text;
    }

    // `using Name = ...;` and `using a::b::Name;` bring Name into the namespace around them; a
    // using-directive and `using enum` bring no name of their own.
    void ReadUsing(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        const std::size_t from = i;
        const std::size_t end = SkipToSemicolon(i);
        i = end;
        if (At(from + 1) == "namespace" || At(from + 1) == "enum" || At(end - 1) != ";")
            return;
        if (IsWord(At(from + 1)) && At(from + 2) == "=")
            Add(from + 1, fileLocal, names, Kind::Alias, Target(from + 3, end - 1));
        else if (IsWord(At(end - 2)))
            Add(end - 2, fileLocal, names, Kind::Alias, Target(from + 1, end - 1));
    }

    void ReadDeclaration(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        const std::string& first = At(i);
        if (first == ";") {
            ++i;
            return;
        }
        if (first == "[" && At(i + 1) == "[") {
            i = SkipBalanced(i);
            return;
        }
        if (first == "inline" && At(i + 1) == "namespace") {
            ++i;
            return;
        }
        if (first == "namespace") {
            ++i;
            if (At(i) == "{") {
                ++i;
                ReadScope(i, true, names);
                return;
            }
            const std::size_t nameAt = i;
            while (IsWord(At(i)) || At(i) == "::")
                ++i;
            if (At(i) == "=") {
                Add(nameAt, fileLocal, names);
                i = SkipToSemicolon(i);
                return;
            }
            if (At(i) == "{") {
                ++i;
                const std::size_t depth = scope_.size();
                for (std::size_t k = nameAt; k < i - 1; ++k)
                    if (IsWord(At(k)) && !(scope_.empty() && At(k) == "qel"))
                        scope_.push_back(At(k));
                ReadScope(i, fileLocal, names);
                scope_.resize(depth);
            }
            return;
        }
        if (first == "extern" && At(i + 1) == "\"" && At(i + 2) == "{") {
            i += 3;
            ReadScope(i, fileLocal, names);
            return;
        }
        if (first == "template") {
            ++i;
            if (At(i) == "<")
                i = SkipBalanced(i);
            return; // what follows is read as a declaration of its own
        }
        if (first == "static_assert") {
            i = SkipToSemicolon(i);
            return;
        }
        if (IsMacroName(first)) {
            ++i;
            if (At(i) == "(")
                i = SkipBalanced(i);
            if (At(i) == ";")
                ++i;
            return;
        }
        if (first == "using") {
            ReadUsing(i, fileLocal, names);
            return;
        }
        if (first == "typedef") {
            ReadTypedef(i, fileLocal, names);
            return;
        }
        if (first == "enum") {
            ReadEnum(i, fileLocal, names);
            return;
        }
        if (first == "class" || first == "struct" || first == "union") {
            ReadClass(i, fileLocal, names);
            return;
        }
        // `static` keeps a name to its file, and so does `const` or `constexpr` on a variable.
        bool isStatic = false;
        bool isConstant = false;
        bool isExtern = false;
        for (std::size_t k = i;; ++k) {
            const std::string& word = At(k);
            if (word == "static")
                isStatic = true;
            else if (word == "const" || word == "constexpr" || word == "constinit")
                isConstant = true;
            else if (word == "extern")
                isExtern = true;
            else if (word != "inline" && word != "thread_local")
                break;
        }
        ReadFunctionOrVariable(i, fileLocal, names, isStatic, isConstant && !isExtern);
    }

    void ReadTypedef(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        const std::size_t end = SkipToSemicolon(i);
        std::size_t nameAt = 0;
        for (std::size_t k = i + 1; k + 1 < end; ++k) {
            if (At(k) == "(" && At(k + 1) == "*" && IsWord(At(k + 2))) { // typedef R (*Name)(...)
                nameAt = k + 2;
                break;
            }
            if (IsWord(At(k)))
                nameAt = k;
        }
        if (nameAt != 0)
            Add(nameAt, fileLocal, names);
        i = end;
    }

    void ReadEnum(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        ++i;
        const bool scoped = At(i) == "class" || At(i) == "struct";
        if (scoped)
            ++i;
        if (IsWord(At(i)))
            Add(i++, fileLocal, names);
        while (i < tokens_.size() && At(i) != "{" && At(i) != ";")
            ++i;
        if (At(i) == "{") {
            const std::size_t end = SkipBalanced(i);
            if (!scoped) {
                // An enumerator opens the list or follows a comma outside brackets.
                for (std::size_t k = i + 1; k + 1 < end;) {
                    if (IsWord(At(k)))
                        Add(k, fileLocal, names);
                    while (k + 1 < end && At(k) != ",") {
                        if (At(k) == "(" || At(k) == "[" || At(k) == "{")
                            k = SkipBalanced(k);
                        else
                            ++k;
                    }
                    ++k;
                }
            }
            i = end;
        }
        ReadDeclaratorsAfterBody(i, fileLocal, names);
    }

    void ReadClass(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        ++i;
        while (At(i) == "[" && At(i + 1) == "[")
            i = SkipBalanced(i);
        if (IsMacroName(At(i)) && IsWord(At(i + 1)))
            ++i; // an export macro
        std::size_t nameAt = 0;
        if (IsWord(At(i)))
            nameAt = i++;
        while (i < tokens_.size() && At(i) != "{" && At(i) != ";" && At(i) != "(" && At(i) != "=") {
            if (At(i) == "<")
                i = SkipBalanced(i);
            else
                ++i;
        }
        if (At(i) == "(" || At(i) == "=") {
            // `struct tm* When(...)` and the like: the class word only names a type.
            ReadFunctionOrVariable(i, fileLocal, names);
            return;
        }
        if (nameAt != 0)
            Add(nameAt, fileLocal, names);
        if (At(i) == "{")
            i = SkipBalanced(i);
        ReadDeclaratorsAfterBody(i, fileLocal, names);
    }

    // `} table[] = {...};` after a class or enum body: the variables declared with it.
    void ReadDeclaratorsAfterBody(std::size_t& i, bool fileLocal, FoundNames& names)
    {
        if (At(i) == ";") {
            ++i;
            return;
        }
        ReadFunctionOrVariable(i, fileLocal, names);
    }

    // A function or a variable (or what follows a class body), from `i` to its end.
    void ReadFunctionOrVariable(std::size_t& i, bool fileLocal, FoundNames& names, bool isStatic = false,
                                bool isConstant = false)
    {
        const std::size_t from = i;
        std::size_t k = from;
        int angles = 0;
        bool seenOperator = false;
        std::size_t nameAt = 0;
        std::string stop;
        for (; k < tokens_.size(); ++k) {
            const std::string& text = At(k);
            if (text == "operator")
                seenOperator = true;
            if (text == "<") {
                ++angles;
                continue;
            }
            if (text == ">") {
                angles = std::max(0, angles - 1);
                continue;
            }
            if (text == "}") {
                i = k; // a stray brace ends the scope
                return;
            }
            if (text == "[" && At(k + 1) == "[") {
                k = SkipBalanced(k) - 1;
                continue;
            }
            if (text != "(" && text != "=" && text != "{" && text != "[" && text != ";")
                continue;
            if (angles > 0) {
                if (text == "(" || text == "{" || text == "[")
                    k = SkipBalanced(k) - 1;
                continue;
            }
            const std::string& before = k > from ? At(k - 1) : std::string();
            if (text == "(" && WordsBeforeNoName.count(before) != 0 && before != "operator") {
                k = SkipBalanced(k) - 1;
                continue;
            }
            stop = text;
            if (IsWord(before) && WordsBeforeNoName.count(before) == 0 && !seenOperator
                && !(k >= from + 2 && (At(k - 2) == "::" || At(k - 2) == "." || At(k - 2) == "~")))
                nameAt = k - 1;
            break;
        }
        if (nameAt != 0)
            Add(nameAt, fileLocal, names,
                isStatic                          ? Kind::Static
                    : isConstant && stop != "(" ? Kind::Constant
                                                : Kind::Plain);
        // On to the end: a function's body ends it, anything else a `;`.
        bool initialised = stop == "=";
        while (k < tokens_.size()) {
            const std::string& text = At(k);
            if (text == ";") {
                i = k + 1;
                return;
            }
            if (text == "}") {
                i = k;
                return;
            }
            if (text == "=")
                initialised = true;
            if (text == "{") {
                k = SkipBalanced(k);
                if (stop == "(" && !initialised) {
                    i = k;
                    return;
                }
                continue;
            }
            if (text == "(" || text == "[")
                k = SkipBalanced(k);
            else
                ++k;
        }
        i = k;
    }

    std::vector<Token> tokens_;
    std::vector<std::string> scope_; // the named namespaces around the declaration being read
};

struct Place {
    std::string file; // from the tree's root, with forward slashes
    int line;
    std::string scope;
    Kind kind;
    std::string target; // what a using-declaration or alias names
};

// Whether two using-declarations or aliases name one thing, which the language allows twice: the
// same path, or one path the tail of the other (`schema::IndivIdField`, `core::schema::IndivIdField`).
bool SameAlias(const Place& a, const Place& b)
{
    if (a.kind != Kind::Alias || b.kind != Kind::Alias)
        return false;
    const std::string& longer = a.target.size() >= b.target.size() ? a.target : b.target;
    const std::string& shorter = a.target.size() >= b.target.size() ? b.target : a.target;
    if (longer == shorter)
        return true;
    return longer.size() > shorter.size() + 2
        && longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0
        && longer.compare(longer.size() - shorter.size() - 2, 2, "::") == 0;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The library of a file by its path from the tree's root: its first folder, or its first two
// below platform/ and programs/; "" for a file at the root.
std::string LibraryOf(const std::string& path)
{
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return {};
    const std::string top = path.substr(0, slash);
    if (top == "platform" || top == "programs") {
        const std::size_t second = path.find('/', slash + 1);
        return second == std::string::npos ? std::string() : path.substr(0, second);
    }
    return top;
}

} // namespace

int main(int argc, char** argv)
{
    const bool list = argc == 3 && std::string(argv[1]) == "--list";
    if (argc != (list ? 3 : 2)) {
        std::cerr << "Run as: file_local_names [--list] <src>\n";
        return 2;
    }
    const fs::path root(argv[argc - 1]);
    if (!fs::is_directory(root)) {
        std::cerr << "file_local_names: no folder " << root.string() << "\n";
        return 2;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());

    struct FileNames {
        std::string file;
        std::string library;
        bool header;
        DeclarationReader::FoundNames names;
    };
    std::vector<FileNames> read;
    for (const std::string& file : files) {
        const std::string library = LibraryOf(file);
        if (library.empty())
            continue;
        const bool header = file.size() > 2 && file.compare(file.size() - 2, 2, ".h") == 0;
        read.push_back({file, library, header, DeclarationReader(Tokenize(ReadAll(root / file))).Names()});
    }

    // library -> name -> the places of the headers that declare it
    std::map<std::string, std::map<std::string, std::vector<Place>>> declared;
    for (const FileNames& each : read)
        if (each.header)
            for (const auto& found : each.names)
                if (!found.unnamed)
                    declared[each.library][found.name.text].push_back(
                        {each.file, found.name.line, found.scope, found.kind, found.target});
    const auto headerDeclares = [&](const std::string& library, const std::string& name,
                                    const std::string& scope) {
        for (const Place& place : declared[library][name])
            if (place.scope == scope)
                return true;
        return false;
    };

    // library -> name -> places; the first of a name in each file stands for the file.
    std::map<std::string, std::map<std::string, std::vector<Place>>> fileLocal;
    for (const FileNames& each : read) {
        if (each.header)
            continue;
        for (const auto& found : each.names) {
            const Token& token = found.name;
            if (!found.unnamed && found.kind == Kind::Plain)
                continue;
            // A constant of a name its library's header declares is that declaration's definition.
            if (!found.unnamed && found.kind == Kind::Constant
                && headerDeclares(each.library, token.text, found.scope))
                continue;
            if (list)
                std::cout << each.file << ":" << token.line << ": " << token.text << "\n";
            auto& places = fileLocal[each.library][token.text];
            if (places.empty() || places.back().file != each.file || places.back().scope != found.scope)
                places.push_back({each.file, token.line, found.scope, found.kind, found.target});
        }
    }

    std::ostringstream twice;
    std::ostringstream hiding;
    for (const auto& [library, names] : fileLocal) {
        for (const auto& [name, places] : names) {
            // Places meet only within one namespace.
            std::map<std::string, std::vector<Place>> byScope;
            for (const Place& place : places)
                byScope[place.scope].push_back(place);
            for (const auto& [scope, here] : byScope) {
                std::set<std::string> files;
                for (const Place& place : here)
                    files.insert(place.file);
                const bool oneAlias = std::all_of(here.begin(), here.end(),
                                                  [&](const Place& place) { return SameAlias(place, here.front()); });
                if (files.size() > 1 && !oneAlias) {
                    twice << "`" << name << "`:";
                    for (const Place& place : here)
                        twice << " " << place.file << ":" << place.line;
                    twice << "\n";
                }
            }
            for (const Place& place : places)
                for (const Place& header : declared[library][name])
                    if (header.scope == place.scope && !SameAlias(place, header)) {
                        hiding << place.file << ":" << place.line << ": `" << name << "` is declared by "
                               << header.file << ":" << header.line << "\n";
                        break;
                    }
        }
    }
    if (twice.str().empty() && hiding.str().empty())
        return 0;
    if (!twice.str().empty())
        std::cout << "Names that two sources of one library keep to themselves:\n"
                  << twice.str();
    if (!hiding.str().empty())
        std::cout << "Names a source keeps to itself that a header of the library declares:\n" << hiding.str();
    std::cout << "A source's own names need names that no other source of its library and none of its "
                 "headers uses: the sources compile in batches (cmake/QelTargets.cmake).\n";
    return 1;
}
