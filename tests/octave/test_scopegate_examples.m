% The examples measure what the simulated circuit is: the Bode sweep finds the -3 dB point of
% dwfsim('wire', 2, 1, 1000) within 1 % of 1 kHz with a phase within 1 degree of -45 there, and
% the step response's fitted time constant is that of the RC network. dwfsim('state') shows the
% waveform each output plays. The digital examples read back what they played or wrote: the
% clock and the counter, the step with the clock, the I2C bus decoded from its capture, the SPI
% EEPROM and the UART echo.
here = fileparts(mfilename('fullpath'));
addpath(fullfile(here, '..', '..', 'examples'));

bode = scopegate_bode('');
if abs(bode.cutoff / 1000 - 1) > 0.01
  error('test:mismatch', '-3 dB point at %.2f Hz, not within 1 %% of 1 kHz', bode.cutoff);
end
if abs(bode.phaseAtCutoff + 45) > 1
  error('test:mismatch', 'phase at the -3 dB point %.3f deg, not within 1 deg of -45', ...
        bode.phaseAtCutoff);
end
% Far below and far above the cutoff: 0 dB, then -20 dB a decade.
expect_equal(abs(bode.gainDb(1)) < 0.01, true, 'gain at 10 Hz is 0 dB');
expect_equal(abs(bode.gainDb(end) + 60) < 0.2, true, 'gain at 1 MHz is -60 dB');

step = scopegate_step('');
expectedTau = 1 / (2 * pi * 1000);
if abs(step.tau / expectedTau - 1) > 0.005
  error('test:mismatch', 'fitted time constant %.3g s, expected %.3g s', step.tau, expectedTau);
end
first = floor(numel(step.input1) / 2) + 1;
expect_equal(abs(step.input1(first - 1)) < 1e-3 && abs(step.input1(first) - 1) < 1e-3, true, ...
             'the step is the trigger''s sample');

% The state shows each output's waveform as wave set it.
dwfsim('reset');
scopegate('wave', 2, 'custom', 250, 1.5, -0.5, [0 1 -1 0.5], 'cycles', 4, 'phase', 45, ...
          'symmetry', 30);
output = dwfsim('state').output(1);  % scopegate's output 2 is device channel index 0
expect_equal({output.shape, output.frequency(1), output.amplitude(1), output.offset(1), ...
              output.symmetry, output.phase, output.cycles, output.customSamples}, ...
             {'custom', 250, 1.5, -0.5, 30, 45, 4, 4}, 'the state of output 2');
log = dwfsim('log');
expect_equal(log{end}, 'FDwfAnalogOutConfigure(1, 0, 1)', 'the waveform started last');

% The digital and protocol examples.
logic = scopegate_logic('');
expect_equal([abs(logic.frequency / 1e4 - 1) < 1e-3, abs(logic.duty - 50) < 1], [true, true], ...
             'the clock at 10 kHz, 50 % duty');
expect_equal(all(mod(diff(logic.count), 16) == 1) && numel(logic.count) >= 30, true, ...
             'the counter counts one a clock period');
mixed = scopegate_mixed('');
expect_equal([abs(mixed.tau / expectedTau - 1) < 0.005, abs(mixed.frequency / 2e3 - 1) < 1e-3], ...
             [true, true], 'the step''s time constant and the clock beside it');
i2c = scopegate_i2c_eeprom('');
expect_equal(i2c.readBack, i2c.written, 'the I2C page read back');
expect_equal(i2c.read.decoded.text, ['S 50 W+ 00+ Sr 50 R+ 49 ''I''+ 32 ''2''+ 43 ''C''+ ' ...
             '20 '' ''+ 70 ''p''+ 61 ''a''+ 67 ''g''+ 65 ''e''- P'], 'the read back, decoded');
spi = scopegate_spi_eeprom();
expect_equal({spi.readBack, spi.statusBefore, spi.statusAfter}, {spi.written, 2, 0}, ...
             'the SPI EEPROM: written after WREN, the latch cleared');
uart = scopegate_uart_echo();
expect_equal({uart.received, uart.parityError}, {uart.sent, 0}, 'the UART echo');
