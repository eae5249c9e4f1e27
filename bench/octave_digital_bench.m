% The Octave figures of the digital commands: dio, a capture of a million samples and the
% protocols' transfers against the simulated peers, each beside bench_digital_floor, a MEX file
% making the same library calls; printed as the tab-separated lines that run_bench.sh renders.
% Run as octave_bench is run: the MEX files' folder and this folder on the path, from a folder
% other than the repository's top.
function octave_digital_bench()
  dwfsim('reset');
  % A link fast enough that no sample of a capture is lost, so that scopegate and its floor move
  % the same samples.
  dwfsim('bandwidth', 1e12);
  % The first call opens and brings up the instrument, untimed.
  levels = scopegate('dio');
  % From here on every call overwrites the oldest line of a full call log, as in a long session.
  bench_floor('filllog');

  section('dio in Octave (median over batches, time per call)');
  dio_figures();

  section('Capture in Octave (median time per call)');
  capture_figures([0 1 2 3]);

  section('Protocols in Octave (median over batches, time per byte transferred)');
  protocol_figures(256);
end

function dio_figures()
  calls = 4000;
  batches = 9;
  drive = {'scopegate(''dio'', [0 1 2], [1 0 1])', 'bench_empty(''dio'', [0 1 2], [1 0 1])', ...
           'bench_digital_floor(''dio'', [0 1 2], [1 0 1])'};
  read = {'levels = scopegate(''dio'')', 'levels = bench_empty(''dio'')', ...
          'levels = bench_digital_floor(''dio'')'};
  require_same_calls(drive{1}, drive{3});
  require_same_calls(read{1}, read{3});
  driven = per_call(drive, calls, batches);
  figure_line('dio [0 1 2], [1 0 1]', 's', driven(1), 'empty MEX, same arguments', driven(2), '');
  figure_line('', 's', driven(1), 'MEX making the same library calls', driven(3), ...
              sprintf('ratio %.2f, goal <= 1.1', driven(1) / driven(3)));
  % bench_empty returns nothing: its statement assigns nothing either.
  read{2} = 'bench_empty(''dio'')';
  levels = per_call(read, calls, batches);
  figure_line('levels = dio', 's', levels(1), 'empty MEX, same arguments', levels(2), '');
  figure_line('', 's', levels(1), 'MEX making the same library calls', levels(3), ...
              sprintf('ratio %.2f, goal <= 1.1', levels(1) / levels(3)));
end

% A capture of a million samples at 1 MHz, in records (more samples than the logic analyzer's
% buffer), as uint16 words and as one column per pin, beside the floor's record loop into new
% results.
function capture_figures(pins)
  samples = 1e6;
  % Something to see: a clock on a pin that dio does not drive, among the pins read.
  dwfsim('dsignal', 3, 'clock', 10e3, 50);
  scopegate('logic', samples, 1e6);
  statements = {'d = scopegate(''capture'')', ...
                sprintf('d = bench_digital_floor(''capture'', %d)', samples), ...
                'd = scopegate(''capture'', data)', ...
                sprintf('d = bench_digital_floor(''capture'', %d, data)', samples)};
  require_same_calls(statements{1}, statements{2});
  require_same_calls(statements{3}, statements{4}, pins);
  medians = turn_medians(statements, 7, 3, pins);
  figure_line('capture: 1e6 samples, record mode', 's', medians(1), ...
              'plain loop into a new uint16 result', medians(2), ...
              sprintf('ratio %.2f, goal <= 1.05', medians(1) / medians(2)));
  figure_line(['capture, pins [' sprintf('%d ', pins(1:end - 1)) sprintf('%d]', pins(end))], ...
              's', medians(3), sprintf('plain loop, then %d double columns', numel(pins)), ...
              medians(4), sprintf('ratio %.2f, goal <= 1.05', medians(3) / medians(4)));
  dwfsim('dsignal', 3, 'off');
end

% Each protocol's transfers of bytes bytes, uint8 data, against the simulator's peers: the UART
% echo, the SPI and I2C EEPROMs.
function protocol_figures(bytes)
  calls = 200;
  batches = 9;
  dwfsim('uartdevice', 'echo', 10, 11);
  scopegate('uart', 'configure', 1e6, 10, 11);
  dwfsim('spidevice', 'eeprom', 7);
  scopegate('spi', 'configure', 1e6, 4, 5, 6, 7);
  dwfsim('i2cdevice', 'eeprom', 80);
  scopegate('i2c', 'configure', 400e3, 8, 9);
  % The UART's bytes sent and echoed back, read in one call; an SPI read command (0x03) from
  % address 0 with the rest of the bytes read; an I2C write of the word address and the rest of
  % the bytes, and a read of as many.
  uart_data = uint8(mod(0:bytes - 1, 256));
  spi_data = uint8([3, zeros(1, bytes - 1)]);
  i2c_data = uint8(mod(0:bytes - 1, 256));
  rows = {
    sprintf('uart write, read: %d bytes echoed', bytes), uart_data, ...
        'scopegate(''uart'', ''write'', data); rx = scopegate(''uart'', ''read'')', ...
        'bench_digital_floor(''uart'', ''write'', data); rx = bench_digital_floor(''uart'', ''read'')'
    sprintf('spi transfer: %d bytes', bytes), spi_data, ...
        'rx = scopegate(''spi'', ''transfer'', data)', ...
        'rx = bench_digital_floor(''spi'', ''transfer'', data, 7)'
    sprintf('i2c write: %d bytes', bytes), i2c_data, ...
        'scopegate(''i2c'', ''write'', 80, data)', ...
        'bench_digital_floor(''i2c'', ''write'', 80, data)'
    sprintf('i2c read: %d bytes', bytes), [], ...
        sprintf('rx = scopegate(''i2c'', ''read'', 80, %d)', bytes), ...
        sprintf('rx = bench_digital_floor(''i2c'', ''read'', 80, %d)', bytes)
  };
  for row = 1:size(rows, 1)
    [what, data, module, floor] = rows{row, :};
    require_same_calls(module, floor, data);
    medians = per_call({module, floor}, calls, batches, data) / bytes;
    figure_line(what, 's', medians(1), 'MEX making the same library calls', medians(2), ...
                sprintf('ratio %.2f, goal <= 1.1', medians(1) / medians(2)));
  end
end

% Each statement's median time per run: every statement gets turns of consecutive runs, as a
% loop in a user's script makes them; the last result is freed before every run, untimed, so
% that no run frees another's.
function medians = turn_medians(statements, rounds, runs_per_turn, data)
  for index = 1:numel(statements)
    eval([statements{index} ';']);
  end
  times = zeros(numel(statements), rounds * runs_per_turn);
  for round = 1:rounds
    for index = 1:numel(statements)
      for run = 1:runs_per_turn
        clear d;
        slot = (round - 1) * runs_per_turn + run;
        started = tic();
        eval([statements{index} ';']);
        times(index, slot) = toc(started);
      end
    end
  end
  medians = median(times, 2);
end

% The floor must make the module's library calls, call for call; the call log is full again
% afterwards.
function require_same_calls(module, floor, data)
  if nargin < 3
    data = [];
  end
  dwfsim('clearlog');
  eval([module ';']);
  module_calls = dwfsim('log');
  dwfsim('clearlog');
  eval([floor ';']);
  floor_calls = dwfsim('log');
  bench_floor('filllog');
  if !isequal(module_calls, floor_calls)
    lines = max(numel(module_calls), numel(floor_calls));
    for line = 1:lines
      module_line = '(none)';
      floor_line = '(none)';
      if line <= numel(module_calls)
        module_line = module_calls{line};
      end
      if line <= numel(floor_calls)
        floor_line = floor_calls{line};
      end
      if !strcmp(module_line, floor_line)
        break;
      end
    end
    fprintf(2, 'bench: the floor does not make the module''s calls: call %d: module %s, floor %s\n', ...
            line, module_line, floor_line);
  end
end
