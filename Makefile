# Thin wrapper over CMake: `make run` plays, `make test` runs every test.
# Both install missing Debian build packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

PACKAGES := g++ make cmake pkg-config libncurses-dev libgtest-dev libvterm-dev nlohmann-json3-dev
BENCH_PACKAGES := bsdgames

.PHONY: all deps deps-bench build run test bench clean

all: build

deps:
	@./.ci/install-packages $(PACKAGES)

deps-bench:
	@./.ci/install-packages $(BENCH_PACKAGES)

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DARENATOWN_WERROR=$(WERROR)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./$(BUILD_DIR)/arenatown

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build deps-bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arenatown_bench
	./$(BUILD_DIR)/bench/arenatown_bench ./$(BUILD_DIR)/arenatown

clean:
	rm -rf $(BUILD_DIR)
