# Quick start: `make play` and `make test`. Both set up the machine and build first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB ?= build-web
PORT ?= 8080
HOST ?= 127.0.0.1

.PHONY: setup build play test test-asan soak bench levels-table clean web serve-web

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, the runner and the art they draw; the tests wait for `make test`.
play: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tombik tombik-sim
	@bash scripts/play.sh $(BUILD)

test: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTOMBIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# Monkey and fuzz sessions under the sanitizers for MINUTES (default 10): make soak MINUTES=30
MINUTES ?= 10
soak: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTOMBIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tombik-sim
	@bash scripts/soak.sh $(MINUTES) $(ASAN_BUILD)

bench: build
	@for b in $(BUILD)/bin/bench_*; do \
	  [ -x $$b ] && { echo "== $$b"; $$b; }; done; true

# docs/levels.md and docs/levels.png from the levels and their recordings.
levels-table: build
	@bash scripts/levels-table.sh $(BUILD) $(JOBS)

# The browser build in $(WEB): sets up Emscripten and Chromium, builds the libraries once into
# ~/.cache/tombik-web, and packs the art and sounds the native build generates.
web: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tombik_art tombik_sounds
	@JOBS=$(JOBS) bash scripts/web/build.sh $(BUILD) $(WEB)

# Serves $(WEB) on http://$(HOST):$(PORT)/ (HOST=0.0.0.0 lets a phone on the same network in).
serve-web:
	@[ -f $(WEB)/index.html ] || { echo "no $(WEB)/index.html: run make web first"; exit 1; }
	node scripts/web/serve.js $(WEB) $(PORT) $(HOST)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB) out
