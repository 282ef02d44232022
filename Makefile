# The commands of the README: `make run`, `make test`, `make install`, `make package`, `make fuzz`,
# `make web`. Each installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local
# The web page: the CMake tree emscripten builds in, the static folder it makes, the port of web-serve.
WEB_BUILD  ?= build-wasm
WEB_SITE   ?= build-web
WEB_PORT   ?= 8000
# emcc runs node programs that need Debian's node modules (acorn), and node looks there only when told.
WEB_ENV     = NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: all deps build run test test-fast test-sanitized bench fuzz install package format clean \
	deps-web web web-build web-serve web-for-tests

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# In a folder of its own, so that what the program writes where it starts (the settings, the printer
# output, key maps, snapshots, screenshots) stays out of the working tree.
run: build
	@mkdir -p $(BUILD)/run
	cd $(BUILD)/run && "$(abspath $(BUILD))/desktop/vexmir"

# The whole suite, then the machine tests again under the address and undefined-behaviour sanitizers.
test: test-fast test-sanitized

# A browser test skipped says why, after the summary.
test-fast: build web-for-tests
	cd $(BUILD) && { QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$$(nproc); \
		status=$$?; grep -h "^web.browser skipped:" Testing/Temporary/LastTest.log | sed "s/^/make test: /"; \
		exit $$status; }

test-sanitized: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DVEXMIR_SANITIZE=ON -DVEXMIR_DESKTOP=OFF -DVEXMIR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$$(nproc)

bench: build
	$(BUILD)/bench/vexmir-bench

# Both programs with their desktop entry, icons, MIME types, metainfo, man pages and documentation,
# under PREFIX (or DESTDIR/PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the same, in $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

# Every fuzz target (fuzz/) for FUZZ_SECONDS each, or those named in FUZZ_TARGETS; a fault fails it and
# leaves its reproducer in $(FUZZ_BUILD)/fuzz-artifacts/. Not part of `make test`.
fuzz:
	@scripts/install-deps.sh fuzz
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DVEXMIR_FUZZ=ON -DVEXMIR_LTO=OFF -DVEXMIR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzz-targets
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

deps-web:
	@scripts/install-deps.sh --web

# The web page in $(WEB_SITE)/, a static folder any web server can serve.
web: deps-web web-build

web-build:
	@[ -f $(WEB_BUILD)/build.ninja ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DVEXMIR_LTO=OFF -DVEXMIR_WEB_SITE="$(abspath $(WEB_SITE))"
	$(WEB_ENV) cmake --build $(WEB_BUILD)

# For a look: the page on this machine only, at http://localhost:$(WEB_PORT)/.
web-serve: web
	@echo "VEXMIR's web page on http://localhost:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory "$(WEB_SITE)"

# make test builds the page for its browser tests when emscripten is installed, and says so otherwise.
web-for-tests:
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) --no-print-directory web-build; else \
		echo "make test: emscripten (emcc) is not installed: the web page is not built and its browser" \
			"tests are skipped (scripts/install-deps.sh --web installs what they need)"; fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WEB_SITE)
