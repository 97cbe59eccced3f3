# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test deps install build-release build-asan build-fuzz build-tsan test-fuzz test-tsan bench clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# libFuzzer targets (clang, address and undefined-behaviour sanitizers).
build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# The threaded parts and their tests under the race detector.
build-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)

# Every fuzz target for a few seconds over its seeds (scripts/fuzz runs one longer).
test-fuzz: build-fuzz
	@ctest --preset fuzz -j $(JOBS)

test-tsan: build-tsan
	@ctest --preset tsan -j $(JOBS)

# The game as a desktop application: PREFIX/bin/prowl, its content in
# PREFIX/share/prowl, a desktop entry and the icon.
PREFIX ?= /usr/local
install: build-release
	@cmake --install build/release --prefix $(PREFIX)

# The game with the local promotion server (its ad order, ids and pictures).
run: build-release
	@scripts/run-game build/release $(ARGS)

# Unit and scene tests run in the sanitizer build; end-to-end runs of the
# executable (headless and under Xvfb) use the release build; then the
# bounded fuzz runs and the race detector's suite.
test: build-asan build-release build-fuzz build-tsan
	@ctest --preset unit -j $(JOBS)
	@ctest --preset e2e
	@ctest --preset fuzz -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

bench: build-release
	@for b in build/release/bench/*/bench_*; do [ -x "$$b" ] || continue; "$$b" || exit 1; done

clean:
	@rm -rf build
