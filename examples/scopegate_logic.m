% A timing diagram with scopegate: the pattern generator plays a 10 kHz clock on DIO 0 and a
% 4-bit counter on DIO 1 to DIO 4 (bit 0 on DIO 1), one count per clock period, all locked to
% one start; the logic analyzer captures the five pins, triggered where the counter wraps from
% 15 to 0 (DIO 4 falling), and each pin is drawn as one trace.
%
% The logic analyzer reads the pins the instrument drives itself, so no wiring is needed.
%   addpath('<build>/lib'); result = scopegate_logic('<folder for the PNG>')
% The result holds the time axis t (seconds from the trigger), the pins' samples (one column
% per pin of result.pins), the clock's frequency and duty as measured from the samples, and
% the counter's value in each clock period. With an empty folder nothing is plotted.
function result = scopegate_logic(outputFolder, simulated)
  if nargin < 1
    outputFolder = pwd;
  end
  if nargin < 2
    simulated = true;
  end
  if simulated
    dwfsim('reset');
  end
  clockPin = 0;
  counterPins = 1:4;
  frequency = 1e4;
  samples = 4000;
  rate = 1e6;
  % The counter's bit k over one run of the count 0 to 15, one bit per clock period.
  counts = 0:15;
  scopegate('pattern', clockPin, 'clock', frequency);
  for k = 1:numel(counterPins)
    scopegate('pattern', counterPins(k), 'custom', logical(bitget(counts, k)), frequency);
  end
  rate = scopegate('logic', samples, rate, counterPins(end), 'falling');
  pins = [clockPin, counterPins];
  levels = scopegate('capture', pins);
  scopegate('pattern', 'off');

  % One piece: the trigger is sample floor(n/2) + 1.
  first = floor(samples / 2) + 1;
  t = ((1:samples)' - first) / rate;
  clock = levels(:, 1);
  rising = find(diff(clock) > 0) + 1;
  measuredFrequency = rate * (numel(rising) - 1) / (rising(end) - rising(1));
  whole = rising(1):rising(end) - 1;
  duty = 100 * mean(clock(whole));
  % The count a quarter period after each rising edge of the clock, clear of its changes.
  quarter = round(rate / frequency / 4);
  sampled = rising(rising + quarter <= samples) + quarter;
  count = levels(sampled, 2:end) * 2 .^ (0:numel(counterPins) - 1)';
  printf('clock on DIO %d: %.1f Hz, duty %.1f %%; counter on DIO %d to %d: %s\n', clockPin, ...
         measuredFrequency, duty, counterPins(1), counterPins(end), ...
         strjoin(arrayfun(@num2str, count(1:min(end, 20))', 'UniformOutput', false), ' '));

  result = struct('t', t, 'pins', pins, 'levels', levels, 'frequency', measuredFrequency, ...
                  'duty', duty, 'count', count);
  if ~isempty(outputFolder)
    plotTimingDiagram(result, fullfile(outputFolder, 'scopegate_logic.png'));
  end
end

% One trace per pin, stacked from the top, each a step line between its low and its high.
function plotTimingDiagram(result, pngFile)
  warning('off', 'Octave:gnuplot-graphics');
  graphics_toolkit('gnuplot');
  figure('visible', 'off', 'position', [0, 0, 900, 420]);
  hold on;
  count = numel(result.pins);
  names = cell(1, count);
  for k = 1:count
    base = count - k;
    [x, y] = stairs(result.t * 1e3, base + 0.7 * result.levels(:, k));
    plot(x, y, 'LineWidth', 1.5);
    if k == 1
      names{k} = sprintf('DIO %d clock', result.pins(k));
    else
      names{k} = sprintf('DIO %d count bit %d', result.pins(k), k - 2);
    end
  end
  hold off;
  set(gca, 'ytick', (0:count - 1) + 0.35, 'yticklabel', fliplr(names));
  ylim([-0.3, count]);
  xlim([result.t(1), result.t(end)] * 1e3);
  grid on;
  xlabel('time from the trigger, DIO 4 falling (ms)');
  title(sprintf('Logic analyzer: a %.0f kHz clock and a 4-bit counter (''pattern'', ''capture'')', ...
                result.frequency / 1e3));
  warnings = warning('off', 'all');
  print(pngFile, '-dpngcairo', '-r80');
  warning(warnings);
  close;
  printf('Plot saved to %s\n', pngFile);
end
