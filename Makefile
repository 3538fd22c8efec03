# Thin wrapper over CMake: `make run` builds the game alone and plays it,
# `make test` builds everything and runs every test, `make install` installs
# what was built (PREFIX and DESTDIR as usual) and `make uninstall` removes
# it, `make package` builds a Debian package. Each first installs the Debian
# packages it needs and lacks (README.md lists them; a test holds it to this).

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

# The game alone; the tests, the package and the web page need more.
GAME_PACKAGES := g++ lld make cmake pkg-config libncurses-dev
PACKAGE_PACKAGES := $(GAME_PACKAGES) dpkg-dev file
# What the tests need, in a distribution's build too (packaging/README.md
# lists them for one): ncurses-term and kitty-terminfo are terminal types the
# terminal tests play on, asciinema the player that reads the replays'
# asciicasts back, screen the multiplexer a terminal test plays inside,
# python3 what checks the documents, OpenSSH's server and client what the
# server recipe's tests run on loopback.
TEST_PACKAGES := libgtest-dev libvterm-dev nlohmann-json3-dev groff man-db mandoc \
                 desktop-file-utils appstream librsvg2-bin file ncurses-term kitty-terminfo asciinema \
                 screen python3 openssh-server openssh-client
# Every test: also the package's checks, which build the package twice and
# the debhelper recipe once.
PACKAGES := $(sort $(PACKAGE_PACKAGES) $(TEST_PACKAGES) fakeroot lintian debhelper)
# What .ci/run needs besides: the second compiler and the format check.
CI_PACKAGES := clang clang-format git
PACKAGE_DIR ?= build-package
BENCH_PACKAGES := bsdgames
# The package's binary (C library shared, Debian's flags), built as
# `make package` builds it, for the benchmark's "package" column.
BENCH_PACKAGE_DIR ?= $(BUILD_DIR)/package-link
BENCH_ARGS ?=
FUZZ_PACKAGES := clang libclang-rt-14-dev
# The web page: emscripten, a browser for its tests, the font, and GoogleTest's
# sources to build the unit suites for the web.
WEB_PACKAGES := emscripten chromium fonts-pc woff2 libgtest-dev
WEB_BUILD_DIR ?= build-web
CHROMIUM := /usr/lib/chromium/chromium
# The web tests run in CI always, elsewhere when the web toolchain is there.
HAVE_WEB := $(if $(CI),yes,$(shell command -v emcc >/dev/null 2>&1 && test -x $(CHROMIUM) && \
	test -f /usr/share/fonts/pc/Px_IBM_VGA9.ttf && echo yes))

# `make fuzz`: every fuzz target (or those FUZZ_TARGETS names) for FUZZ_SECONDS
# each, in FUZZ_JOBS parallel jobs, one a core unless told otherwise. A long
# run names its length: `make fuzz FUZZ_SECONDS=600`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)

.PHONY: all deps deps-game deps-package deps-ci deps-bench deps-fuzz deps-web configure configure-game configure-web \
	build build-game run test fast-test package-test web web-test bench fuzz install uninstall package clean

all: build

deps:
	@./.ci/install-packages $(PACKAGES)

deps-game:
	@./.ci/install-packages $(GAME_PACKAGES)

deps-package:
	@./.ci/install-packages $(PACKAGE_PACKAGES)

deps-ci:
	@./.ci/install-packages $(CI_PACKAGES)

deps-bench:
	@./.ci/install-packages $(BENCH_PACKAGES)

# The page's tests also take their own tools from npm (tests/web/package.json,
# pinned by its lock file); npm comes with some builds of node, Debian's
# package otherwise.
deps-web:
	@./.ci/install-packages $(WEB_PACKAGES)
	@command -v npm >/dev/null 2>&1 || ./.ci/install-packages npm
	@cmp -s tests/web/package-lock.json tests/web/node_modules/.arenatown-lock 2>/dev/null || { npm ci --prefix tests/web --no-audit --no-fund --silent && \
		cp tests/web/package-lock.json tests/web/node_modules/.arenatown-lock; }

# Configured on every build, so that the warnings setting follows CI even in
# a build directory that already exists. The game alone configures without
# the tests in a new build directory and leaves an existing one's choice.
configure: deps
	cmake -S . -B $(BUILD_DIR) -DARENATOWN_WERROR=$(WERROR) -DARENATOWN_TESTS=ON

configure-game: deps-game
	cmake -S . -B $(BUILD_DIR) -DARENATOWN_WERROR=$(WERROR) \
		$(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DARENATOWN_TESTS=OFF)

# Without clang's fuzzer runtime `make fuzz` says so and skips the run.
deps-fuzz:
	@./.ci/install-packages $(FUZZ_PACKAGES) || true

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game and the files installed with it, nothing else.
build-game: configure-game
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arenatown

run: build-game
	@./$(BUILD_DIR)/arenatown

# Every test: the everyday ones, the web page's and the Debian package's.
test: fast-test
	$(if $(HAVE_WEB),@$(MAKE) --no-print-directory web-test,@echo "No emscripten and Chromium here: the web tests are skipped (make web-test).")
	@$(MAKE) --no-print-directory package-test

# The native tests but the package's, which builds the game a second time:
# the everyday loop, a few seconds (`ctest -LE package` in the build directory).
fast-test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -LE package

package-test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -L package

configure-web: deps-web
	emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DARENATOWN_WERROR=$(WERROR) \
		-DARENATOWN_NATIVE=$(abspath $(BUILD_DIR))/arenatown

# The page, in $(WEB_BUILD_DIR)/site/, and the one-file page, $(WEB_BUILD_DIR)/arenatown.html.
web: configure-web
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target arenatown_site

# The unit suites under node and the page in headless Chromium, which hands
# journals to the native game and takes them from it.
web-test: configure-web build-game
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	cd $(WEB_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build deps-bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arenatown_bench arenatown_floor arenatown_line_bench arenatown_line_floor \
		arenatown_ssh_bench
	./packaging/build-package $(BENCH_PACKAGE_DIR) $(JOBS) >/dev/null
	./$(BUILD_DIR)/bench/arenatown_bench ./$(BUILD_DIR)/arenatown --package ./$(BENCH_PACKAGE_DIR)/arenatown $(BENCH_ARGS)
	./$(BUILD_DIR)/bench/arenatown_line_bench ./$(BUILD_DIR)/arenatown
	./$(BUILD_DIR)/bench/arenatown_ssh_bench ./$(BUILD_DIR)/arenatown
	$(if $(HAVE_WEB),@$(MAKE) --no-print-directory web && ./bench/web_size.sh $(WEB_BUILD_DIR)/site && \
		node bench/web_timing.js $(WEB_BUILD_DIR)/site $(CHROMIUM),@echo "No emscripten and Chromium here: no web figures.")

fuzz: deps deps-fuzz
	FUZZ_TARGETS="$(FUZZ_TARGETS)" ARENATOWN_WERROR=$(WERROR) BUILD_JOBS=$(JOBS) ./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Installs what was built, without building: build as yourself first, so that
# `sudo make install` only copies. Each install adds to the manifest of its
# prefix (DESTDIR included) in $(BUILD_DIR)/installs/, which stays the
# builder's; `make uninstall` with the same PREFIX and DESTDIR removes what
# they all installed and the folders they made.
install:
	@test -x $(BUILD_DIR)/arenatown -a -f $(BUILD_DIR)/arenatown.6.gz || \
		{ echo "Nothing to install yet: build the game first with 'make build' (or 'make run'), then 'make install'." >&2; exit 1; }
	@DESTDIR="$(DESTDIR)" ./packaging/installs install $(BUILD_DIR) "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" ./packaging/installs uninstall $(BUILD_DIR) "$(PREFIX)"

# In a build tree of its own, with Debian's flags; the .deb lands here.
package: deps-package
	./packaging/build-package $(PACKAGE_DIR) $(JOBS)
	cp $(PACKAGE_DIR)/arenatown_*.deb .

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(WEB_BUILD_DIR)
