# make run: install what is missing, build a Release build and start the game.
# make test: install what is missing, build, and run every test through ctest.
# make assets-preview: draw every built-in picture into $(BUILD)/assets-preview.png.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench install clean assets-preview

all: build

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/velkaro

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

assets-preview: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target assets_preview -j $(JOBS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
