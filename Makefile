# make run: install what is missing, build a Release build and start the game.
# make test: install what is missing, build, and run every test through ctest.
# make assets-preview: draw every built-in picture into $(BUILD)/assets-preview.png.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build build-asan run test test-release test-asan bench install clean assets-preview \
  fuzz

all: build

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/velkaro

# The suite runs twice: in the Release build, then built with AddressSanitizer
# and UndefinedBehaviorSanitizer (leak checking on, any report fails the run).
test: test-release test-asan

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

ASAN_BUILD ?= build-asan
$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELKARO_SANITIZE=ON $(CMAKE_FLAGS)

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# make bench: a Release build with the benchmarks in $(BENCH_BUILD), then the
# benchmark table (medians of 5 runs) and a plot of tick time against mines.
BENCH_BUILD ?= build-bench
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELKARO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) --target velkaro velkaro-bench velkaro-plot-ticks -j $(JOBS)
	./$(BENCH_BUILD)/bench/velkaro-bench $(BENCH_ARGS) \
	  --benchmark_out=$(BENCH_BUILD)/bench-results.json --benchmark_out_format=json
	./$(BENCH_BUILD)/bench/velkaro-plot-ticks $(BENCH_BUILD)/bench-results.json \
	  $(BENCH_BUILD)/tick-mines.png
	@echo "plot: $(BENCH_BUILD)/tick-mines.png; the real binary: bench/real_binary.sh $(BENCH_BUILD)/velkaro"

# make fuzz SECONDS=N: install clang, build the fuzzers in $(FUZZ_BUILD) and run
# each for N seconds, one after the other; any finding fails.
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
fuzz:
	@sh tools/install-deps.sh fuzz
	CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	sh fuzz/run.sh $(FUZZ_BUILD) $(SECONDS)

assets-preview: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target assets_preview -j $(JOBS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
