# Thin wrapper over CMake: `make run` plays, `make test` runs every test,
# `make install` installs (PREFIX and DESTDIR as usual), `make package` builds
# a Debian package. All install missing Debian build packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

PACKAGES := g++ make cmake pkg-config libncurses-dev libgtest-dev libvterm-dev \
            groff man-db dpkg-dev fakeroot lintian desktop-file-utils appstream \
            nlohmann-json3-dev
# What .ci/run needs besides: the second compiler and the format check.
CI_PACKAGES := clang clang-format git
PACKAGE_DIR ?= build-package
BENCH_PACKAGES := bsdgames
FUZZ_PACKAGES := clang libclang-rt-14-dev

# `make fuzz`: every fuzz target for FUZZ_SECONDS each, in FUZZ_JOBS parallel jobs.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: all deps deps-ci deps-bench deps-fuzz configure build run test bench fuzz install package clean

all: build

deps:
	@./.ci/install-packages $(PACKAGES)

deps-ci:
	@./.ci/install-packages $(CI_PACKAGES)

deps-bench:
	@./.ci/install-packages $(BENCH_PACKAGES)

# Configured on every build, so that the warnings setting follows CI even in
# a build directory that already exists.
configure: deps
	cmake -S . -B $(BUILD_DIR) -DARENATOWN_WERROR=$(WERROR)

# Without clang's fuzzer runtime `make fuzz` says so and skips the run.
deps-fuzz:
	@./.ci/install-packages $(FUZZ_PACKAGES) || true

build: configure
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

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix "$(PREFIX)")

# In a build tree of its own, with Debian's flags; the .deb lands here.
package: deps
	./packaging/build-package $(PACKAGE_DIR) $(JOBS)
	cp $(PACKAGE_DIR)/arenatown_*.deb .

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR)
