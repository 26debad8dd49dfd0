# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build program run test example bench sanitize clean

all: build

deps:
	@bash scripts/install-deps.sh

# The configure needs what deps installs (Qt, the libraries): under `make -j` it waits for deps.
$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

configure: deps $(BUILD_DIR)/build.ninja

# Everything: the program folder, the example and the test programs (in $(BUILD_DIR)/tests).
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program folder holds and the example: no test program is built.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target program

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: Quarnel is a desktop program and needs a graphical session."; \
	  echo "Without a screen, try: xvfb-run -a make run"; \
	  exit 1; \
	fi
	cd $(BUILD_DIR)/bin && ./Quarnel

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# A fresh example project in the program folder; one that was worked in is moved aside.
example: program
	cmake --build $(BUILD_DIR) --target example

bench: configure
	cmake -S . -B $(BUILD_DIR) -DQUARNEL_BENCHMARKS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@for b in $(BUILD_DIR)/benchmarks/*_bench; do [ -x "$$b" ] && "$$b"; done

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (the model
# library included): any report fails its test. Not part of `make test`: a build of its own.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all \
  -fno-omit-frame-pointer
# Qt and the font libraries keep global allocations until exit: leak reports are off
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_C_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_MODULE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
