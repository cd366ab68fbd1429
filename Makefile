# make play  - install what is missing, build, start the game in a window
# make test  - install what is missing, build, run the whole test suite (also under sanitizers)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: deps build play test test-fast bench clean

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

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
