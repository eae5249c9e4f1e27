% A mixed-signal capture with scopegate: the RC step of scopegate_step.m and the pattern
% generator's clock on DIO 0, on one time axis from one trigger. Output 1 plays a 100 Hz square
% from 0 V to 1 V; the scope triggers on its rising edge on input 1, and every 'in' also arms
% the logic analyzer on that trigger ('logic', ..., 'in'), so the next 'capture' returns the
% pins' samples of the same instant: digital sample k is taken with analog sample k.
%
% On the simulated instrument the circuit is an RC low-pass of 1 kHz
% (dwfsim('wire', 2, 1, 1000)), whose time constant is 1 / (2 pi 1 kHz) = 159.2 us.
%   addpath('<build>/lib'); result = scopegate_mixed('<folder for the PNG>')
% The result holds the time axis t (seconds from the trigger), input1, input2, the clock's
% samples, the fitted time constant tau and the clock's frequency as measured from its
% samples. With an empty folder nothing is plotted.
function result = scopegate_mixed(outputFolder, simulated)
  if nargin < 1
    outputFolder = pwd;
  end
  if nargin < 2
    simulated = true;
  end
  if simulated
    dwfsim('reset');
    dwfsim('wire', 2, 1, 1000);
  end
  clockPin = 0;
  frequency = 2e3;
  % The logic analyzer takes a mixed-signal capture in one piece: at most its buffer (4096
  % samples on the common model).
  samples = 4096;
  rate = 1e6;
  scopegate('pattern', clockPin, 'clock', frequency);
  % 0 V for 5 ms, 1 V for 5 ms, over and over: each rising edge is a step.
  scopegate('wave', 1, 'square', 100, 0.5, 0.5);
  scopegate('configure', samples, rate, 2.5, 'decimate', 1, 'rising', 0.5);
  scopegate('logic', samples, rate, 'in');
  [input1, input2] = scopegate('in', 12);
  clock = scopegate('capture', clockPin);
  scopegate('out', 1, 0);
  scopegate('pattern', 'off');

  % Single mode: the trigger, the step, is sample floor(n/2) + 1 of both captures.
  first = floor(samples / 2) + 1;
  t = ((1:samples)' - first) / rate;
  rising = t >= 0 & input2 < 0.95;
  slope = [t(rising), ones(nnz(rising), 1)] \ log(1 - input2(rising));
  tau = -1 / slope(1);
  edges = find(diff(clock) > 0) + 1;
  measuredFrequency = rate * (numel(edges) - 1) / (edges(end) - edges(1));
  printf('step at sample %d; fitted time constant %.2f us; clock on DIO %d at %.1f Hz\n', ...
         first, tau * 1e6, clockPin, measuredFrequency);

  result = struct('t', t, 'input1', input1, 'input2', input2, 'clock', clock, 'tau', tau, ...
                  'frequency', measuredFrequency);
  if ~isempty(outputFolder)
    plotMixed(result, clockPin, fullfile(outputFolder, 'scopegate_mixed.png'));
  end
end

% The analog traces above, the clock below, on one time axis.
function plotMixed(result, clockPin, pngFile)
  warning('off', 'Octave:gnuplot-graphics');
  graphics_toolkit('gnuplot');
  figure('visible', 'off', 'position', [0, 0, 900, 560]);
  t = result.t * 1e3;
  subplot(3, 1, [1, 2]);
  plot(t, result.input1, 'LineWidth', 1.5, t, result.input2, 'LineWidth', 1.5);
  grid on;
  ylabel('voltage (V)');
  ylim([-0.2, 1.2]);
  xlim([t(1), t(end)]);
  legend('input 1: the step on output 1', 'input 2: behind the circuit', ...
         'location', 'southeast');
  title(sprintf(['A step and DIO %d''s clock from one trigger (''logic'', ..., ''in''): ' ...
                 'tau %.1f us'], clockPin, result.tau * 1e6));
  subplot(3, 1, 3);
  [x, y] = stairs(t, result.clock);
  plot(x, y, 'LineWidth', 1.5);
  grid on;
  ylim([-0.2, 1.2]);
  xlim([t(1), t(end)]);
  set(gca, 'ytick', [0, 1]);
  ylabel(sprintf('DIO %d', clockPin));
  xlabel('time from the trigger (ms)');
  warnings = warning('off', 'all');
  print(pngFile, '-dpngcairo', '-r80');
  warning(warnings);
  close;
  printf('Plot saved to %s\n', pngFile);
end
