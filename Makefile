# The two commands a sysop or developer needs: `make play` and `make test`.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?= OFF
BENCH    ?= ON
# TESTS=OFF builds the program alone, without GoogleTest; empty keeps what
# the build directory has (the tests are on in a new one).
TESTS    ?=
TYPE     ?= RelWithDebInfo
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
GAME_DIR ?= game
PREFIX   ?= /usr/local
DESTDIR  ?=
FUZZ_SECONDS ?= 60
FUZZ_BUILD   ?= build-fuzz
MUTATE_JOBS  ?= 2

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(TYPE) -DQEL_WERROR=$(WERROR) -DQEL_SANITIZE=$(SANITIZE) \
              -DQEL_BENCH=$(BENCH) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
              $(if $(TESTS),-DQEL_TESTS=$(TESTS))

.PHONY: all build test play bench fuzz mutate clean install uninstall setup setup-tests resources

all: build

# What a build needs is installed first when it is missing (see
# tools/setup.sh): the program's packages for every build, the tests' too
# for `make test`.
setup:
	@sh tools/setup.sh program

setup-tests:
	@sh tools/setup.sh tests

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: setup-tests
	@$(MAKE) --no-print-directory build TESTS=ON
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A demo game needs no test package: a new build directory is made without
# the tests, one that has them keeps them; only the program is built, not
# the tests or the benchmarks a build directory may also have.
play: setup
	@$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt TESTS=$(if $(TESTS),$(TESTS),$(if $(wildcard $(BUILD)/CMakeCache.txt),,OFF))
	cmake --build $(BUILD) -j $(JOBS) --target qel
	@sh tools/play.sh $(BUILD)/qel $(GAME_DIR)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# docs/resources.md is the program's table of settings, written again from
# `qel --resources` (a test fails while the two differ).
resources: build
	$(BUILD)/qel --resources > docs/resources.md

# The program knows PREFIX from the build: a reset copies the default help
# texts from $(PREFIX)/share/qel. DESTDIR only stages the files for a package.
BINDIR   = $(DESTDIR)$(PREFIX)/bin
MAN6DIR  = $(DESTDIR)$(PREFIX)/share/man/man6
SHAREDIR = $(DESTDIR)$(PREFIX)/share/qel
SAMPLES  = $(shell cd sample && find . -type f | sort)

install: build
	install -d $(BINDIR) $(MAN6DIR) $(SHAREDIR)
	install -m 755 $(BUILD)/qel $(BINDIR)/qel
	install -m 644 docs/qel.6 $(MAN6DIR)/qel.6
	cd sample && for f in $(SAMPLES); do install -D -m 644 "$$f" "$(SHAREDIR)/$$f"; done

uninstall:
	rm -f $(BINDIR)/qel $(MAN6DIR)/qel.6
	for f in $(SAMPLES); do rm -f "$(SHAREDIR)/$$f"; done
	-cd $(DESTDIR)$(PREFIX)/share && find qel -depth -type d -empty -delete

# The fuzz targets need clang's libFuzzer; they build apart from the rest.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQEL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target qel_fuzz_targets
	@bash tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# The slips of FILE (a file or folder under src/) that no test catches; the
# scratch copies it builds live under /tmp and are kept for the next run.
mutate:
	@sh tools/setup.sh tests
	@test -n "$(FILE)" || { echo "usage: make mutate FILE=src/<folder>[/<file>] [MUTATE_JOBS=n] [MUTATE_E2E=1]" >&2; exit 2; }
	python3 tools/mutate -j $(MUTATE_JOBS) $(if $(MUTATE_E2E),--end-to-end) $(FILE)

clean:
	rm -rf $(BUILD)
