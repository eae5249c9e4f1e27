#!/usr/bin/env bash
# Installs what the demo needs, builds the module and runs the demo in Octave against the
# simulated instrument: the measurement demo, a Bode plot and a step response; the digital
# pins' timing diagram of a clock and a counter, the step with the clock from one trigger, an
# I2C EEPROM with its bus captured, an SPI EEPROM and a UART echo; then the streaming logger.
# The plots land in build/demo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh cmake make g++ pkg-config octave liboctave-dev libgtest-dev libgmock-dev \
    gnuplot-nox fonts-freefont-otf
scripts/build.sh
mkdir -p build/demo
top=$(pwd)
# Run from the output folder: in the source folder, scopegate.m (the help text) would shadow
# the MEX file.
cd build/demo
octave-cli --quiet --norc --no-history --no-window-system \
    --eval "addpath('$top/build/lib'); addpath('$top/examples'); scopegate_demo('$top/build/demo'); scopegate_bode('$top/build/demo'); scopegate_step('$top/build/demo');"
octave-cli --quiet --norc --no-history --no-window-system \
    --eval "addpath('$top/build/lib'); addpath('$top/examples'); scopegate_logic('$top/build/demo'); scopegate_mixed('$top/build/demo'); scopegate_i2c_eeprom('$top/build/demo'); scopegate_spi_eeprom(); scopegate_uart_echo();"
# The logger: 10 s of streaming from the simulated instrument, paced to real time.
octave-cli --quiet --norc --no-history --no-window-system \
    --eval "addpath('$top/build/lib'); addpath('$top/examples'); scopegate_logger('$top/build/demo')"
