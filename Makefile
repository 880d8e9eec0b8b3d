# Quick start: `make play` and `make test`. Both set up the machine and build first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build play test test-asan soak bench clean

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD)

test: build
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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) out
