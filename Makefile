# Two kinds of build share this file:
#   the player's:    make run, make install, make uninstall, make package, make dist
#                    (only the game and the Debian packages it needs to build and run)
#   the developer's: make test, make bench, make fuzz, make assets-preview, make package-check,
#                    make package-reproducible, make dist-check
#                    (tests, benchmarks, the headless runner and their packages too)
#   the browser's:   make web, make web-serve, make test-web
# make test runs the whole suite twice: a Release build in $(BUILD), then a
# sanitized Debug build in $(ASAN_BUILD); then, once, the browser's build and
# its tests (test-web). VERBOSE=1 shows every test's line.
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
WEB_BUILD ?= build-web
WASM_BUILD ?= build-wasm
WEB_PORT ?= 8598
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

# make's "Entering directory" lines say nothing here.
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake --log-level=WARNING -S .

.PHONY: all deps deps-developer deps-package build build-developer build-asan run test test-release \
  test-asan bench fuzz assets-preview install uninstall package package-check clean \
  deps-package-check package-reproducible dist dist-check format lint \
  deps-web web web-serve test-web

all: build

deps:
	@sh tools/install-deps.sh
deps-developer:
	@sh tools/install-deps.sh developer
deps-package:
	@sh tools/install-deps.sh package
deps-package-check:
	@sh tools/install-deps.sh package package-check

# The player's build: a plain configure (VELKARO_DEVELOPER is off by default).
# An existing developer build in $(BUILD) is kept; only the game is built.
# Each step prints one line (the build's with its percentage); their output
# goes to $(BUILD)/build.log, named when a step fails (VERBOSE=1 shows it all).
$(BUILD)/CMakeCache.txt:
	@rm -f $(BUILD)/build.log
	@sh tools/quietly.sh $(BUILD)/build.log "configuring $(BUILD)/" \
	  $(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	@sh tools/quietly.sh $(BUILD)/build.log "building the game in $(BUILD)/" \
	  cmake --build $(BUILD) --target velkaro velkaro_docs -j $(JOBS)

run: build
	./$(BUILD)/velkaro

# A developer build in $(1): configured with VELKARO_DEVELOPER=ON unless it is already.
# Warnings are errors there (VELKARO_WERROR), as make test promises.
define developer_build
	@grep -q '^VELKARO_DEVELOPER:BOOL=ON' $(1)/CMakeCache.txt 2>/dev/null && \
	  grep -q '^VELKARO_WERROR:BOOL=ON' $(1)/CMakeCache.txt || \
	  $(CONFIGURE) -B $(1) -DVELKARO_DEVELOPER=ON -DVELKARO_WERROR=ON $(2) $(CMAKE_FLAGS)
	@cmake --build $(1) -j $(JOBS)
endef

build-developer: deps-developer
	$(call developer_build,$(BUILD),-DCMAKE_BUILD_TYPE=Release)

test: test-release test-asan test-web

test-release: build-developer
	@sh tools/run-tests.sh $(BUILD) -j $(JOBS)

build-asan: deps-developer
	$(call developer_build,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DVELKARO_SANITIZE=ON)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 sh tools/run-tests.sh $(ASAN_BUILD) -j $(JOBS)

# make web: the browser's build, offline, with Debian's emscripten: the
# media tables made natively in $(BUILD), then the core and the browser host
# compiled to WebAssembly in $(WASM_BUILD); the page, velkaro.js,
# velkaro.wasm, the icons, the manifest and the service worker land in
# $(WEB_BUILD), plain static files for any web server. Emscripten's own tools
# need Debian's node modules (NODE_PATH).
deps-web:
	@sh tools/install-deps.sh web
web: deps-web $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) --target web_tables -j $(JOBS)
	@test -f $(WASM_BUILD)/CMakeCache.txt || NODE_PATH=/usr/share/nodejs emcmake cmake \
	  --log-level=WARNING -S . -B $(WASM_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DVELKARO_NATIVE_BUILD=$(CURDIR)/$(BUILD) -DVELKARO_WEB_OUT=$(CURDIR)/$(WEB_BUILD) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WASM_BUILD) -j $(JOBS)

# make web-serve [WEB_PORT=8598]: the browser's build on http://127.0.0.1 for local play.
web-serve: web
	@node tools/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# make test-web: the browser's tests, once (not in the sanitizer pass): every
# replay by the headless runner under node, and the page in headless
# chromium driven by puppeteer-core (pinned in tools/web/package-lock.json).
test-web: web tools/web/node_modules/.package-lock.json
	@NODE_PATH=/usr/share/nodejs cmake $(WASM_BUILD) >/dev/null
	@sh tools/run-tests.sh $(WASM_BUILD) -j $(JOBS)
tools/web/node_modules/.package-lock.json: tools/web/package-lock.json | deps-web
	@cd tools/web && npm ci --no-audit --no-fund --loglevel=error

# make format: lays out every C++ file as .clang-format says (make test fails
# on any difference). make lint: clang-tidy with .clang-tidy's checks over the
# game and the tools, using the developer build's compile commands; any
# finding fails (slow: a few minutes, so CI runs it and make test does not).
format: deps-developer
	@sh tools/check/format.sh --fix
lint: build-developer
	@run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) '$(CURDIR)/(src|tools)/' >$(BUILD)/lint.log 2>&1 || \
	  { grep -E 'error:|warning:' $(BUILD)/lint.log; echo "lint: findings above (whole log: $(BUILD)/lint.log)"; exit 1; }
	@echo "lint: no findings in src/ and tools/"

# make bench: a Release build with the benchmarks in $(BENCH_BUILD), then the
# benchmark table (medians of 5 runs) and a plot of tick time against mines.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: deps-developer
	@$(CONFIGURE) -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELKARO_DEVELOPER=ON \
	  -DVELKARO_BENCH=ON -DVELKARO_WERROR=ON $(CMAKE_FLAGS)
	@cmake --build $(BENCH_BUILD) --target velkaro velkaro-bench velkaro-plot-ticks -j $(JOBS)
	./$(BENCH_BUILD)/bench/velkaro-bench $(BENCH_ARGS) \
	  --benchmark_out=$(BENCH_BUILD)/bench-results.json --benchmark_out_format=json
	./$(BENCH_BUILD)/bench/velkaro-plot-ticks $(BENCH_BUILD)/bench-results.json \
	  $(BENCH_BUILD)/tick-mines.png
	@echo "plot: $(BENCH_BUILD)/tick-mines.png; the real binary: bench/real_binary.sh $(BENCH_BUILD)/velkaro"

# make fuzz SECONDS=N: install clang, build the fuzzers in $(FUZZ_BUILD) and run
# each for N seconds, one after the other; any finding fails.
SECONDS ?= 60
fuzz:
	@sh tools/install-deps.sh developer fuzz
	@CXX=clang++ cmake --log-level=WARNING -S fuzz -B $(FUZZ_BUILD)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	sh fuzz/run.sh $(FUZZ_BUILD) $(SECONDS)

assets-preview: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) --target assets_preview -j $(JOBS)

# make install [PREFIX=/usr/local] [DESTDIR=]: the game, its manual page,
# desktop entry, metainfo, icons and documents. $(BUILD)/install_manifest.txt
# lists every file it put, install_folders.txt the folders it made; make
# uninstall [DESTDIR=] removes them again (folders only when left empty) and
# refuses a DESTDIR other than the install's.
install: build
	@DESTDIR="$(DESTDIR)" sh tools/install.sh $(BUILD) "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" sh tools/uninstall.sh $(BUILD)/install_manifest.txt

# make package: the Debian package of a player's build installed under /usr
# with the game in /usr/games, in $(PACKAGE_BUILD), compiled with the
# hardening flags Debian's own build of it would get. Reproducible: every
# date in it is SOURCE_DATE_EPOCH, by default the last commit's date (in a
# tarball of make dist, where every file has that date, NEWS.md's).
SOURCE_DATE_EPOCH ?= $(shell { [ -e .git ] && git log -1 --format=%ct 2>/dev/null; } || stat -c %Y NEWS.md)
package: deps-package
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH); \
	  CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS | sed 's/-g //')" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  $(CONFIGURE) -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELKARO_DEVELOPER=OFF \
	  -DVELKARO_GAMES_DIR=ON -DVELKARO_INSTALL_LICENSE=OFF -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	@SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) cpack -G DEB >cpack.log 2>&1 || \
	  { cat cpack.log; exit 1; }
	@ls $(PACKAGE_BUILD)/*.deb

# make package-check (as root): lintian, then install, start, close and remove
# the package, checking that nothing it installed is left.
package-check: deps-package-check package
	@sh packaging/check-package.sh $(PACKAGE_BUILD)

# make package-reproducible: the package of make package in $(PACKAGE_BUILD)
# and one built again from scratch in $(PACKAGE_BUILD)-again must be the
# same bytes.
package-reproducible: package
	@sh tests/packaging/reproducible_test.sh $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again

# make dist: dist/velkaro-VERSION.tar.xz of the tag vVERSION (or, without
# that tag, of HEAD) and its SHA-256 in dist/velkaro-VERSION.tar.xz.sha256.
# make dist-check: the tarball checked, unpacked and built as a player would.
dist:
	@sh tools/make-dist.sh dist
dist-check: dist
	@sh tests/packaging/dist_test.sh dist

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again dist \
	  $(WEB_BUILD) $(WASM_BUILD)
