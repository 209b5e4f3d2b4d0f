# Two entry points: `make run` plays, `make test` tests. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev \
	libsdl2-mixer-dev libsdl2-image-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev \
	libbenchmark-dev libfreetype-dev libpng-dev fonts-dejavu-core libsqlite3-dev \
	libcurl4-openssl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libvorbis-dev \
	clang libclang-rt-14-dev clang-format
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Play opens the window; without a display the game says so and runs headless.
RUN_ARGS ?=

# The clang build of CI and of `make fuzz`: address and undefined-behaviour sanitizers and
# libFuzzer's instrumentation in one build, any warning an error.
CLANG_BUILD ?= build-clang
CLANG_ARGS := -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS=-Werror -O1" \
	-DCMAKE_BUILD_TYPE=Debug -DVALDRUM_SANITIZE=ON -DVALDRUM_FUZZ=ON -DVALDRUM_BENCH=OFF
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := script_reader resources settings level_tool

.PHONY: run test build deps configure bench clean test-clang fuzz

run: build
	./$(BUILD)/app/valdrum $(RUN_ARGS) $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

deps:
	@missing=""; for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) apt-get update -qq && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

test-clang:
	$(MAKE) test BUILD=$(CLANG_BUILD) CMAKE_ARGS='$(CLANG_ARGS)'

# Each fuzz target for FUZZ_SECONDS from its seeds; what it finds is written to
# $(CLANG_BUILD)/fuzz/<target>/, the inputs it grows to $(CLANG_BUILD)/fuzz/<target>/corpus/.
fuzz:
	$(MAKE) build BUILD=$(CLANG_BUILD) CMAKE_ARGS='$(CLANG_ARGS)'
	for t in $(FUZZ_TARGETS); do \
		out=$(CLANG_BUILD)/fuzz/$$t; mkdir -p $$out/corpus && \
		./$(CLANG_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=60 \
			-dict=tests/fuzz/json.dict -print_final_stats=1 -artifact_prefix=$$out/ $$out/corpus \
			$$(cat $(CLANG_BUILD)/tests/fuzz/fuzz_$$t.seeds) || exit 1; \
	done

bench: build
	for b in $(BUILD)/bench/*_bench; do [ ! -x $$b ] || $$b || exit 1; done

clean:
	rm -rf $(BUILD)
