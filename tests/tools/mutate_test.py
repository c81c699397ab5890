"""The slips tools/mutate lists, the text it writes for each, and its skip list.
    python3 tests/tools/mutate_test.py <source directory>
"""
import contextlib
import importlib.machinery
import io
import importlib.util
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).parents[2])
_loader = importlib.machinery.SourceFileLoader("mutate", str(SOURCE / "tools" / "mutate"))
_spec = importlib.util.spec_from_loader("mutate", _loader)
mutate = importlib.util.module_from_spec(_spec)
sys.modules["mutate"] = mutate
_loader.exec_module(mutate)


def listed(code):
    return [str(s).removeprefix("src/x/x.cpp:") for s in mutate.list_slips(code, "src/x/x.cpp")]


class SlipListingTest(unittest.TestCase):
    # (what the case shows, code, the slips expected in order)
    CASES = [
        ("relational operators move across their boundary",
         "bool f(int a, int b) { return a < b || a >= b || a <= b || a > b; }",
         ["1: < -> <=", "1: || -> &&", "1: >= -> >", "1: || -> && [2]", "1: <= -> <",
          "1: || -> && [3]", "1: > -> >="]),
        ("equality is swapped and a ! dropped, but != keeps its !",
         "if (!ok && a != b && x == y) {}",
         ["1: !ok -> ok", "1: && -> ||", "1: != -> ==", "1: && -> || [2]", "1: == -> !="]),
        ("a ! before a bracket or another ! is dropped too",
         "bool v = !(a) || !!b;",
         ["1: !( -> (", "1: || -> &&", "1: !! -> !", "1: !b -> b"]),
        ("integer constants go one up and one down; 0u only up",
         "int a = 7; unsigned b = 0u; int c = 0; long d = 0x1F; int e = 1'000;",
         ["1: 7 -> 8", "1: 7 -> 6", "1: 0u -> 1u", "1: 0 -> 1", "1: 0 -> -1",
          "1: 0x1F -> 0x20", "1: 0x1F -> 0x1E", "1: 1'000 -> 1001", "1: 1'000 -> 999"]),
        ("floating constants are left alone",
         "double x = 1.5; float y = 2e3f; double z = .5;",
         []),
        ("binary + - * / are swapped; unary minus and pointers are not",
         "x = a + b * c - d / e; y = -z; Empire* p = q; const char* s = t; x += 1; x *= y;",
         ["1: + -> -", "1: * -> /", "1: - -> +", "1: / -> *", "1: += -> -=", "1: 1 -> 2",
          "1: 1 -> 0", "1: *= -> /="]),
        ("comments hold no candidates",
         "// a < b\n/* x == 1\n && y */ int z;",
         []),
        ("text and character literals hold no candidates",
         "s = \"a < 1\"; c = '<'; r = R\"(x == 2)\"; w = L\"!\";",
         []),
        ("preprocessor lines hold no candidates",
         "#include <vector>\n#define LIMIT (3 + 4)\n#if A > 1\n#endif\n",
         []),
        ("static_asserts hold no candidates",
         "static_assert(sizeof(Empire) == 754, \"size\");",
         []),
        ("template brackets are no comparisons",
         "std::array<std::uint8_t, 3> a; auto n = static_cast<int>(x); "
         "std::map<int, std::vector<int>> m;",
         ["1: 3 -> 4", "1: 3 -> 2"]),
        ("a comparison next to a template stays a candidate",
         "for (int i = 0; i < static_cast<int>(n); ++i) {}",
         ["1: 0 -> 1", "1: 0 -> -1", "1: < -> <="]),
        ("an rvalue reference is no logical and",
         "void f(String&& s, auto&& t); bool g = a && b;",
         ["1: && -> ||"]),
        ("a pure specifier and an operator's name are no candidates",
         "virtual int F() const = 0; bool operator<(const A&) const; A operator+(A);",
         []),
        ("the same slip twice on a line is told apart by its count",
         "bool b = x < y && y < z;",
         ["1: < -> <=", "1: && -> ||", "1: < -> <= [2]"]),
        ("slips carry the line they are on",
         "int a;\n/* two\nlines */\nint b = 2;\nbool c = x\n    > y;",
         ["4: 2 -> 3", "4: 2 -> 1", "6: > -> >="]),
    ]

    def test_cases(self):
        for what, code, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(listed(code), expected)

    def test_each_slip_writes_its_new_text_in_place(self):
        code = "if (!ok) x = y - 0;"
        texts = [s.apply(code) for s in mutate.list_slips(code, "src/x/x.cpp")]
        self.assertEqual(texts, ["if (ok) x = y - 0;", "if (!ok) x = y + 0;",
                                 "if (!ok) x = y - 1;", "if (!ok) x = y - (-1);"])

    def test_a_slip_prints_as_file_line_old_new(self):
        slip = mutate.list_slips("\n\nreturn a <= b;", "src/frame/x.cpp")[0]
        self.assertEqual(str(slip), "src/frame/x.cpp:3: <= -> <")


def keys(code, file="src/x/x.cpp"):
    return {s.key: s for s in mutate.list_slips(code, file)}


class LineCodeTest(unittest.TestCase):
    # (what the case shows, code, the code of each line that has any)
    CASES = [
        ("runs of blanks are one space", "if  (a\t<   b)\t{", {1: "if (a < b) {"}),
        ("comments are left out", "x = a < b; // a < c\n", {1: "x = a < b;"}),
        ("a comment between tokens is one space", "x = a /* was c */ < b;", {1: "x = a < b;"}),
        ("tokens that touch stay together", "f(a<b,c);", {1: "f(a<b,c);"}),
        ("a line that ends a block comment has only its code",
         "/* one\n two */ y = 1;\n#define A 1\n", {2: "y = 1;"}),
    ]

    def test_cases(self):
        for what, code, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(mutate.line_texts(mutate.tokenize(code)), expected)


class SkipKeyTest(unittest.TestCase):
    CODE = "int F(int a) {\n    if (a < 3) return 1;\n    return 0;\n}\n"

    def test_a_key_holds_when_lines_move_and_blanks_or_comments_change(self):
        before = keys(self.CODE)[("src/x/x.cpp", "if (a < 3) return 1;", "<", "<=", 1)]
        self.assertEqual(before.line, 2)
        edited = ("// a new comment\nint G();\n\n" + self.CODE).replace(
            "if (a < 3)", "if (a  <  3)  /* why */")
        after = keys(edited)[before.key]
        self.assertEqual((after.line, after.old, after.new), (5, "<", "<="))

    def test_a_key_is_gone_when_its_code_changes(self):
        key = ("src/x/x.cpp", "if (a < 3) return 1;", "<", "<=", 1)
        self.assertNotIn(key, keys(self.CODE.replace("a < 3", "a < 4")))

    def test_the_same_slip_on_lines_of_the_same_code_is_counted_down_the_file(self):
        code = "if (a < b) f();\nif (c) g();\nif (a < b) f();\nx = a < b && a < b;\n"
        slips = mutate.list_slips(code, "src/x/x.cpp")
        found = {(s.line, s.text, s.old, s.nth, s.occurrence) for s in slips if s.new == "<="}
        self.assertEqual(found, {(1, "if (a < b) f();", "<", 1, 1),
                                 (3, "if (a < b) f();", "<", 1, 2),
                                 (4, "x = a < b && a < b;", "<", 1, 1),
                                 (4, "x = a < b && a < b;", "<", 2, 2)})
        entry = "src/x/x.cpp: `if (a < b) f();` < -> <= [2]  the second call is a repeat\n"
        skip = mutate.parse_skip_list(entry)
        self.assertEqual([s.line for s in slips if s.key in skip], [3])

    def test_a_key_written_out_reads_back(self):
        code = "x = a < b; y = c ? '`' : 0;\n"
        for slip in mutate.list_slips(code, "src/x/x.cpp"):
            with self.subTest(str(slip)):
                line = mutate.format_key(slip.key) + "  why"
                self.assertEqual(mutate.parse_skip_list(line), {slip.key: "why"})


class SkipListTest(unittest.TestCase):
    def test_entries_carry_their_reason(self):
        text = ("# why each slip is not run\n\n"
                "src/frame/a.cpp: `if (x < y) {` < -> <=  the two sides are never equal here\n"
                "  src/config/b.h: `a: b ? !ok : c -> d;` !ok -> ok   only logged\n"
                "src/config/b.h: `f(0, 0);` 0 -> 1 [2]  [2] is the second 0\n"
                "src/config/b.h: `s = ``x`` `` + t;` + -> -  a backquote is written twice\n")
        self.assertEqual(mutate.parse_skip_list(text), {
            ("src/frame/a.cpp", "if (x < y) {", "<", "<=", 1): "the two sides are never equal here",
            ("src/config/b.h", "a: b ? !ok : c -> d;", "!ok", "ok", 1): "only logged",
            ("src/config/b.h", "f(0, 0);", "0", "1", 2): "[2] is the second 0",
            ("src/config/b.h", "s = `x` ` + t;", "+", "-", 1): "a backquote is written twice",
        })

    # (what is wrong, the line, the words the error must hold)
    BAD = [
        ("no reason", "src/a/a.cpp: `a < b;` < -> <=", "x:2: no reason"),
        ("no code", "src/a/a.cpp: < -> <=  why", "x:2: not `file: `code of the line`"),
        ("no closing backquote", "src/a/a.cpp: `a < b; < -> <=  why", "x:2: not"),
        ("no arrow", "src/a/a.cpp: `a < b;` < <=  why", "x:2: not"),
        ("a line number", "src/a/a.cpp:1: < -> <=  why", "x:2: keyed by a line number"),
        ("a line number and a count", "src/a/a.cpp:1: < -> <= [2]  why",
         "x:2: keyed by a line number"),
    ]

    def test_a_bad_line_is_an_error_naming_it(self):
        for what, line, words in self.BAD:
            with self.subTest(what):
                with self.assertRaises(mutate.SkipListError) as raised:
                    mutate.parse_skip_list("# first\n" + line + "\n", "x")
                self.assertIn(words, str(raised.exception))

    def test_a_slip_listed_twice_is_an_error(self):
        line = "src/a/a.cpp: `a < b;` < -> <=  why\n"
        with self.assertRaisesRegex(mutate.SkipListError, "x:2: listed twice"):
            mutate.parse_skip_list(line + line, "x")

    def test_lines_keyed_by_number_are_converted_from_the_file_they_held_for(self):
        old = ("# kept\n"
               "src/x/x.cpp:2: < -> <=  never equal\n"
               "src/x/x.cpp:4: < -> <= [2]  the second\n"
               "src/x/x.cpp:9: < -> <=  no such line\n"
               "src/y/y.cpp:1: 0 -> 1  no such file\n")
        sources = {"src/x/x.cpp": "int a;\nif (a < b) f();\n\nx = a < b && a < b;\n"}
        text, missing = mutate.convert_numbered(old, sources.get)
        self.assertEqual(text, "# kept\n"
                               "src/x/x.cpp: `if (a < b) f();` < -> <=  never equal\n"
                               "src/x/x.cpp: `x = a < b && a < b;` < -> <= [2]  the second\n")
        self.assertEqual(missing, old.splitlines()[3:])

    def test_the_project_skip_list_reads(self):
        skip = SOURCE / "tools" / "mutate.skip"
        entries = mutate.parse_skip_list(skip.read_text(), str(skip))
        self.assertTrue(all(key[0].startswith("src/") for key in entries))


class ScratchFileTest(unittest.TestCase):
    def test_the_file_is_put_back_when_the_run_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "a.cpp"
            path.write_bytes(b"int a = 1;\n")
            with self.assertRaises(KeyboardInterrupt):
                with mutate.slipped(path, "int a = 2;\n"):
                    self.assertEqual(path.read_text(), "int a = 2;\n")
                    raise KeyboardInterrupt
            self.assertEqual(path.read_bytes(), b"int a = 1;\n")

    def test_the_scratch_tree_gets_only_the_changed_files_again(self):
        with tempfile.TemporaryDirectory() as tmp:
            source, scratch = Path(tmp) / "s", Path(tmp) / "t"
            for name, text in (("src/a/a.cpp", "1"), ("src/a/b.cpp", "2"), ("tests/t.cpp", "3")):
                (source / name).parent.mkdir(parents=True, exist_ok=True)
                (source / name).write_text(text)
            (source / "CMakeLists.txt").write_text("")
            mutate.sync_tree(source, scratch)
            kept = (scratch / "src/a/a.cpp").stat().st_mtime_ns
            (source / "src/a/b.cpp").write_text("22")
            (source / "tests/t.cpp").unlink()
            (scratch / "src/a/a.cpp").touch()
            kept = (scratch / "src/a/a.cpp").stat().st_mtime_ns
            mutate.sync_tree(source, scratch)
            self.assertEqual((scratch / "src/a/b.cpp").read_text(), "22")
            self.assertEqual((scratch / "src/a/a.cpp").stat().st_mtime_ns, kept)
            self.assertFalse((scratch / "tests/t.cpp").exists())


class ScriptedRunner:
    """Answers the runner's commands in turn: a build, then test runs."""

    def __init__(self, codes):
        self.codes = list(codes)
        self.commands = []

    def run(self, cmd, cwd, timeout=None, env=None):
        self.commands.append(cmd)
        return self.codes.pop(0), ""


class TrySlipTest(unittest.TestCase):
    def try_slip(self, end_to_end, codes):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            tree_file = root / "tree" / "src" / "x" / "x.cpp"
            tree_file.parent.mkdir(parents=True)
            tree_file.write_text("int a = 1;\n")
            worker = mutate.Worker(root, root / "build", ["test_x"], root / "build" / "test_x", end_to_end)
            slip = mutate.list_slips("int a = 1;\n", "src/x/x.cpp")[0]
            runner = ScriptedRunner(codes)
            result = mutate.try_slip(runner, worker, tree_file, slip, "int a = 1;\n", 10.0)
            self.assertEqual(tree_file.read_text(), "int a = 1;\n")
            return result, runner

    def test_cases(self):
        # (end to end, build and test exit codes, result, test runs)
        cases = [
            (False, [0, 0], mutate.SURVIVED, 1),
            (False, [0, 1], mutate.CAUGHT, 1),
            (False, [2], mutate.NOT_BUILT, 0),
            (False, [0, None], mutate.TIMED_OUT, 1),
            # The end-to-end tests wait on clocks: a failure counts when it
            # comes again, a failure that does not is no catch.
            (True, [0, 8, 8], mutate.CAUGHT, 2),
            (True, [0, 8, 0], mutate.SURVIVED, 2),
            (True, [0, 0], mutate.SURVIVED, 1),
        ]
        for end_to_end, codes, expected, runs in cases:
            with self.subTest(end_to_end=end_to_end, codes=codes):
                result, runner = self.try_slip(end_to_end, codes)
                self.assertEqual(result, expected)
                self.assertEqual(len(runner.commands), 1 + runs)
                if end_to_end and runs:
                    self.assertEqual(runner.commands[1][:2], ["ctest", "--test-dir"])
                    self.assertIn("^e2e$", runner.commands[1])


class ArgumentsTest(unittest.TestCase):
    def test_only_end_to_end_needs_end_to_end(self):
        with self.assertRaises(SystemExit):
            with contextlib.redirect_stderr(io.StringIO()):
                mutate.parse_args(["--only-end-to-end", "src/frame"])
        args = mutate.parse_args(["--end-to-end", "--only-end-to-end", "src/frame"])
        self.assertTrue(args.only_end_to_end)


if __name__ == "__main__":
    unittest.main()
