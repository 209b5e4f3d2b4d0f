# Two entry points: `make run` plays, `make test` tests. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev \
	libsdl2-mixer-dev libsdl2-image-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev \
	libbenchmark-dev libfreetype-dev libpng-dev fonts-dejavu-core libsqlite3-dev \
	libcurl4-openssl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libvorbis-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Play opens the window; without a display the game says so and runs headless.
RUN_ARGS ?=

.PHONY: run test build deps configure bench clean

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

bench: build
	for b in $(BUILD)/bench/*_bench; do [ ! -x $$b ] || $$b || exit 1; done

clean:
	rm -rf $(BUILD)
