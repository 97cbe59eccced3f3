# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test deps build-release build-asan bench clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-release
	@build/release/src/app/prowl $(ARGS)

# Unit and scene tests run in the sanitizer build; end-to-end runs of the
# executable (headless and under Xvfb) use the release build.
test: build-asan build-release
	@ctest --preset unit -j $(JOBS)
	@ctest --preset e2e

bench: build-release
	@for b in build/release/bench/*/bench_*; do [ -x "$$b" ] || continue; "$$b" || exit 1; done

clean:
	@rm -rf build
