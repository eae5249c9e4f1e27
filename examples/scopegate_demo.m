% A whole measurement with scopegate on the simulated instrument: the analog I/O listing, an
% output held at a level, a triggered 1 kHz sine, one acquisition in single mode and one in
% record mode, each summarised and plotted to a PNG.
%
% Run from Octave with scopegate.mex and dwfsim.mex on the path:
%   addpath('<build>/lib'); scopegate_demo('<folder for the PNG files>')
function scopegate_demo(outputFolder)
  if nargin < 1
    outputFolder = pwd;
  end
  % Without a display, gnuplot is the toolkit that renders to PNG.
  warning('off', 'Octave:gnuplot-graphics');
  graphics_toolkit('gnuplot');
  dwfsim('reset');

  printf('== The analog I/O channels ==\n');
  scopegate('aio');

  outputLevel = 1.5;
  printf('\n== Output 1 held at %.2f V; input 1 is wired to it ==\n', outputLevel);
  scopegate('out', 1, outputLevel);
  % The simulated signal source: a 1 kHz sine of 2 V on input 2 (device channel index 0).
  dwfsim('signal', 0, 'sine', 2.0, 1000, 0);
  printf('A 1 kHz sine of 2 V amplitude is on input 2\n');

  rate = 1e6;
  measure('Single mode', 8192, rate, outputLevel, fullfile(outputFolder, 'scopegate_single.png'));
  measure('Record mode', 100000, rate, outputLevel, fullfile(outputFolder, 'scopegate_record.png'));
end

% Configures, acquires both channels, prints a summary and saves a plot.
function measure(title_text, samples, rate, outputLevel, pngFile)
  triggerLevel = 0;
  printf('\n== %s: %d samples at %g Hz, 25 V range, rising trigger on channel 2 at %g V ==\n', ...
         title_text, samples, rate, triggerLevel);
  scopegate('configure', samples, rate, 25, 'decimate', 2, 'rising', triggerLevel);
  state = dwfsim('state');
  rateReadBack = state.frequency;
  modes = {'single', 'scan shift', 'scan screen', 'record'};
  printf('The instrument samples at %g Hz in %s mode\n', rateReadBack, ...
         modes{state.acquisitionMode + 1});
  tic;
  % Lost or corrupted samples raise the warnings Function:Warning:SamplesLost and
  % Function:Warning:SamplesCorrupted here; lost samples are NaN in the results.
  [channel1, channel2] = scopegate('in', 12);
  printf('Acquired in %.3f s\n', toc);
  summarise('channel 1', channel1, rateReadBack);
  summarise('channel 2', channel2, rateReadBack);

  t = (0:samples - 1)' / rateReadBack;
  % Single mode holds the trigger event in the middle of the samples, a record starts at it.
  if state.acquisitionMode == 3
    triggerTime = 0;
    where = 'a record starts at the trigger';
  else
    triggerTime = t(floor(samples / 2) + 1);
    where = 'single mode holds it in the middle';
  end
  figure('visible', 'off', 'position', [0, 0, 1000, 760]);
  % Two panels placed by hand, with room between them for the upper one's time label and the
  % lower one's title.
  axes('position', [0.08, 0.59, 0.89, 0.36]);
  traces = plotChannels(t, channel1, channel2, [t(1), t(end)]);
  markTrigger(triggerTime, triggerLevel, false);
  title(sprintf('%s: %d samples at %g MHz', title_text, samples, rateReadBack / 1e6));
  % Inside, above the traces and clear of the trigger line, so that the plot keeps its width.
  legend(traces, sprintf('channel 1 (output 1 at %.2f V)', outputLevel), ...
         'channel 2 (1 kHz sine)', 'location', 'northeast');
  axes('position', [0.08, 0.08, 0.89, 0.36]);
  near = abs(t - triggerTime) <= 1e-3;
  plotChannels(t(near), channel1(near), channel2(near), triggerTime + [-1e-3, 1e-3]);
  markTrigger(triggerTime, triggerLevel, true);
  title(sprintf('1 ms either side of the trigger, channel 2 rising through %g V: %s', ...
                triggerLevel, where));
  % The PNG terminal needs no Ghostscript, whose absence print warns about.
  warnings = warning('off', 'all');
  print(pngFile, '-dpngcairo', '-r80');
  warning(warnings);
  close;
  printf('Plot saved to %s\n', pngFile);
end

function traces = plotChannels(t, channel1, channel2, timeSpan)
  traces = plot(t * 1e3, channel1, 'LineWidth', 1.5, t * 1e3, channel2, 'LineWidth', 1.0);
  xlabel('time (ms)');
  ylabel('voltage (V)');
  xlim(timeSpan * 1e3);
  ylim([-3, 3]);
  grid on;
end

% The trigger instant as a vertical line, the trigger level as a dashed horizontal one, over
% the traces of the current panel; labelled when asked.
function markTrigger(triggerTime, triggerLevel, labelled)
  grey = [0.35, 0.35, 0.35];
  hold on;
  span = xlim();
  plot([triggerTime, triggerTime] * 1e3, [-3, 3], '-', 'Color', grey, 'LineWidth', 1.0);
  plot(span, [triggerLevel, triggerLevel], '--', 'Color', grey, 'LineWidth', 1.0);
  hold off;
  if labelled
    text(triggerTime * 1e3, 2.7, ' trigger', 'Color', grey);
    text(span(1), triggerLevel - 0.3, sprintf(' level %g V', triggerLevel), 'Color', grey);
  end
end

% The figures are those of the samples that arrived: a lost one is NaN.
function summarise(name, samples, rate)
  arrived = samples(~isnan(samples));
  printf('  %s: %d samples, mean %+.4f V, min %+.4f V, max %+.4f V, rate %g Hz\n', name, ...
         numel(samples), mean(arrived), min(arrived), max(arrived), rate);
  if numel(arrived) < numel(samples)
    printf('  %s: %d samples lost (NaN)\n', name, numel(samples) - numel(arrived));
  end
end
