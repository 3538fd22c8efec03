# Thin wrapper over CMake: `make run` plays, `make test` runs every test.
# Both install missing Debian build packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

PACKAGES := g++ make cmake pkg-config libncurses-dev libgtest-dev libvterm-dev
BENCH_PACKAGES := bsdgames
FUZZ_PACKAGES := clang libclang-rt-14-dev

# `make fuzz`: every fuzz target for FUZZ_SECONDS each, in FUZZ_JOBS parallel jobs.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: all deps deps-bench deps-fuzz build run test bench fuzz clean

all: build

deps:
	@./.ci/install-packages $(PACKAGES)

deps-bench:
	@./.ci/install-packages $(BENCH_PACKAGES)

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DARENATOWN_WERROR=$(WERROR)

# Without clang's fuzzer runtime `make fuzz` says so and skips the run.
deps-fuzz:
	@./.ci/install-packages $(FUZZ_PACKAGES) || true

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./$(BUILD_DIR)/arenatown

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build deps-bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arenatown_bench
	./$(BUILD_DIR)/bench/arenatown_bench ./$(BUILD_DIR)/arenatown

fuzz: deps deps-fuzz
	ARENATOWN_WERROR=$(WERROR) BUILD_JOBS=$(JOBS) ./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD_DIR)
