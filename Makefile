# Thin wrapper over CMake: `make run` plays, `make test` runs every test.
# Both install missing Debian build packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

PACKAGES := g++ make cmake pkg-config libncurses-dev libgtest-dev libvterm-dev
BENCH_PACKAGES := bsdgames
# The package's link (C library shared), built with the distribution's
# flags where dpkg-buildflags is there, for the benchmark's "package" column.
BENCH_PACKAGE_DIR ?= $(BUILD_DIR)/package-link
BENCH_ARGS ?=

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
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arenatown_bench arenatown_floor
	test -f $(BENCH_PACKAGE_DIR)/CMakeCache.txt || \
	  CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS 2>/dev/null)" LDFLAGS="$$(dpkg-buildflags --get LDFLAGS 2>/dev/null)" \
	  cmake -S . -B $(BENCH_PACKAGE_DIR) -DARENATOWN_FULLY_STATIC=OFF -DARENATOWN_TESTS=OFF
	cmake --build $(BENCH_PACKAGE_DIR) -j $(JOBS) --target arenatown
	./$(BUILD_DIR)/bench/arenatown_bench ./$(BUILD_DIR)/arenatown --package ./$(BENCH_PACKAGE_DIR)/arenatown $(BENCH_ARGS)

clean:
	rm -rf $(BUILD_DIR)
