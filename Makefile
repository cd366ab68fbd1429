# make play  - install what is missing, build, start the game in a window
# make test  - install what is missing, build, run the whole test suite (also under sanitizers)
# make web   - the browser build: a static folder in build-web/site (README: "In a web browser")
# make test-web - build it, serve it on 127.0.0.1 and play the opening in headless Chromium
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
WEB_BUILD ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: deps build play test test-fast bench clean web test-web

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUORRIN_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/quorrin

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test: test-fast
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORRIN_SANITIZE=ON -DQUORRIN_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/unit/lsan_suppressions.txt ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/tests/bench/quorrin_bench

# The desktop build supplies the generated assets (font, synthesised audio).
web: build
	tools/web-deps.sh $(WEB_BUILD)/deps
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD)/game -G Ninja \
	  -DQUORRIN_WEB_DEPS=$(abspath $(WEB_BUILD))/deps/prefix -DQUORRIN_GENERATED_ASSETS=$(abspath $(BUILD))/assets
	$(WEB_ENV) cmake --build $(WEB_BUILD)/game -j $(JOBS)
	rm -rf $(WEB_BUILD)/site && mkdir -p $(WEB_BUILD)/site
	cp $(WEB_BUILD)/game/index.html $(WEB_BUILD)/game/index.js $(WEB_BUILD)/game/index.wasm $(WEB_BUILD)/game/index.data web/favicon.svg $(WEB_BUILD)/site/

test-web: web
	tools/web-test.sh $(WEB_BUILD)/site $(WEB_BUILD)/test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB_BUILD)/game $(WEB_BUILD)/site
