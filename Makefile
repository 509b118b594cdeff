# The two commands: `make play` (the game) and `make test` (the tests). Both install missing
# Debian packages, configure and build into build/ first.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build

.PHONY: play test build deps bench bench-peer lint asan fuzz soak clean test-runner

INSTALL_DEPS ?= ./scripts/install-deps

deps:
	$(INSTALL_DEPS)

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Without --scene the game opens the first scene of content/scenes.json (the opening screen);
# a demo is played with e.g. PLAY_ARGS="--scene content/demos/family_room.json".
PLAY_ARGS ?=

# Only the game itself: the tests and benchmarks are built by `make test` and `make bench`.
play: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target app
	./$(BUILD_DIR)/hollyfen play $(PLAY_ARGS)

# Without a display the window tests run on a virtual one (Xvfb with Mesa's software renderer).
# Deferred (=, not :=): looked up when a recipe runs, after `deps` has installed xvfb-run on a
# fresh machine, not when the Makefile is read.
XVFB = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(shell command -v xvfb-run >/dev/null 2>&1 && echo xvfb-run -a))

test: build
	$(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# What `make test` runs the tests under (scripts/check-fresh-make uses it).
test-runner: deps
	@echo "runner: $(or $(XVFB),ctest alone)"

bench: build
	./scripts/run-benchmarks $(BUILD_DIR)

# The same workloads on our runtime and on Godot 3 (installed from Debian when missing).
bench-peer: build
	./bench/peer/run.py $(BUILD_DIR)

# check-tidy reads the compile database of the clang build (build-asan; configured if missing).
lint: build
	./$(BUILD_DIR)/hollyfen lint content
	./scripts/check-layers
	./scripts/check-generated
	./scripts/check-format
	./scripts/check-tidy

# Tests that open a display or an audio device: Mesa and D-Bus keep memory until exit in
# modules they have already unloaded, which the leak checker cannot tell from ours. Those tests
# still run under AddressSanitizer, without the leak check at exit.
SYSTEM_LIB_TESTS := ^(Screenshot|OverlayScreenshot|AudioOutputDevice|ClientWindow)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build build-asan -j $(JOBS)
	$(XVFB) ctest --test-dir build-asan --output-on-failure -j $(JOBS) -E '$(SYSTEM_LIB_TESTS)'
	ASAN_OPTIONS=detect_leaks=0 $(XVFB) ctest --test-dir build-asan --output-on-failure -j $(JOBS) \
	  -R '$(SYSTEM_LIB_TESTS)' --no-tests=ignore

# The fuzz target is part of the sanitizer build: after `make asan` this only runs it.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build build-asan -j $(JOBS) --target scene_loader_fuzz
	./scripts/run-fuzz build-asan $${FUZZ_SECONDS:-60}

soak: build
	HOLLYFEN_SOAK=1 ctest --test-dir $(BUILD_DIR) --output-on-failure -R Soak
	./scripts/soak --build $(BUILD_DIR)

clean:
	rm -rf build build-asan build-fuzz
