# The two commands a sysop or developer needs: `make play` and `make test`.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?= OFF
BENCH    ?= ON
TYPE     ?= RelWithDebInfo
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
GAME_DIR ?= game
FUZZ_SECONDS ?= 60
FUZZ_BUILD   ?= build-fuzz

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(TYPE) -DQEL_WERROR=$(WERROR) -DQEL_SANITIZE=$(SANITIZE) \
              -DQEL_BENCH=$(BENCH)

.PHONY: all build test play bench fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@sh tools/play.sh $(BUILD)/qel $(GAME_DIR)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The fuzz targets need clang's libFuzzer; they build apart from the rest.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQEL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target qel_fuzz_targets
	@bash tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD)
