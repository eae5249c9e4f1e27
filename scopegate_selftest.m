function results = scopegate_selftest(folder, varargin)
%SCOPEGATE_SELFTEST  Checks scopegate and the instrument together, wired in loopback.
%
%   Wiring (loopback), before you start:
%
%       output 1 (W2)  ------------>  input 1 (2+)
%       output 2 (W1)  ------------>  input 2 (1+)
%       ground         ------------>  the inputs' minus leads (1- and 2- to a ground pin)
%
%   and, for the digital checks ('jumpers'), one jumper from each of DIO 0-7 to
%   the pin 8 above it:
%
%       DIO 0  <----------->  DIO 8,  DIO 1  <----------->  DIO 9,  ...
%       DIO 7  <----------->  DIO 15
%
%   scopegate numbers its channels the other way round from the labels on the instrument:
%   scopegate's input 1 and output 1 are the instrument's second channel (connectors 2+ and
%   W2), and its input 2 and output 2 the first (1+ and W1). Each line of the report names
%   both, as "input 1 (2+)".
%
%   Close every other program that uses the instrument (WaveForms among them).
%
%   r = scopegate_selftest()
%       Runs every check, printing one line per check as it goes, and returns a
%       struct array with the fields name, status ('pass', 'fail' or 'skip') and
%       detail (what was measured and what was expected). It takes about a
%       minute. It never raises for a failing check, and it leaves both outputs
%       at 0 V, also when it fails or is interrupted. Its own acquisitions raise the
%       lost and the corrupted samples warnings whatever your warning settings say
%       (they are switched on while it runs and put back afterwards), so that the
%       verdict does not depend on them.
%
%   scopegate_selftest(folder)
%       Also writes into folder the report scopegate_selftest_report.txt (the
%       table, the versions of scopegate, of the host and of the instrument
%       library) and scopegate_selftest_traces.png (the traces it measured).
%       Send both with a bug report. The folder holds one run: the files of an
%       earlier run are first moved into a subfolder named by that run's date and
%       time, which the new report names.
%
%   scopegate_selftest(folder, 'interactive')
%       Adds a check that asks you to unplug and plug the USB cable, and checks
%       that the next call opens the instrument again with the settings restored.
%       Before the first check it asks whether DIO 0-7 are wired to DIO 8-15 (see
%       'jumpers'), and runs the digital checks when you answer y.
%       Give '' as folder for no report.
%
%   scopegate_selftest(folder, 'jumpers')
%   scopegate_selftest(folder, 'interactive', 'jumpers')
%       Also runs the digital checks, without asking: put one jumper from each of
%       DIO 0-7 to the pin 8 above it (DIO 0 to DIO 8, DIO 1 to DIO 9, ... DIO 7
%       to DIO 15) first. Without 'jumpers' (and without a y to the question) the
%       digital checks are skipped, with one line "digital pins" that says so.
%       They leave every digital pin released afterwards (no 'dio' output, no
%       pattern), also when they fail or are interrupted.
%
%   Ctrl-C stops the self-test at once, as it stops any script: both outputs go
%   to 0 V (and the digital pins are released, after a digital check), the check
%   it cut short gets no verdict, and a report being written is
%   closed as "interrupted by the user".
%
%   The checks:
%     open and aio         the instrument opens and 'aio' lists its channels
%     USB voltage          the USB monitor reads 4.4 V to 5.25 V (the USB 2.0 range
%                          at a bus-powered device)
%     DC input N (C), R range
%                          (C the input's connector: 2+ for input 1, 1+ for 2)
%                          outputs 1 and 2 at several levels read back on inputs 1
%                          and 2 in the 2.5 V and the 25 V range, each mean within
%                          the accuracy assumed for output and input (10 mV + 0.5 %
%                          each; 100 mV + 0.5 % for the input's 25 V range) plus two
%                          steps of the 14-bit converter over the range
%     noise, R range       the RMS about the mean of a DC level on each input, not
%                          averaged, within the noise assumed for the range (2 mV RMS
%                          in the 2.5 V range, 20 mV RMS in the 25 V range), over 100 ms:
%                          whole periods of 50 Hz and of 60 Hz, so that mains hum counts
%     level holds          a level stays for 5 s after 'out' set it, long after the
%                          output's first block of samples has been played
%     single mode at F     1000 samples at rate F come back in full; at 1 kHz the
%                          acquisition takes the time the rate read back gives
%     bandwidth            a 1 MHz sine of 1 V on both outputs reads back at 1 MHz
%                          within 1 dB on both inputs: an input or output whose bandwidth
%                          is below 2 MHz fails (the common model's published bandwidths
%                          are 30 MHz for the scope and 12 MHz for the generator)
%     record mode          20000 samples at 10 kHz, streamed, with neither the lost
%                          nor the corrupted warning
%     streaming limit      the highest rate at which this computer streams both
%                          inputs without loss or corruption, stepping the rate up
%     trigger rising, trigger falling
%                          a triangle wave on output 1 (rising edge, input 1) and on
%                          output 2 (falling edge, input 2) fires the trigger: the
%                          edge is at the trigger's sample, the middle of the samples,
%                          at the trigger's level, in the trigger's direction. It
%                          needs scopegate's generator ('wave'); without it the check
%                          is skipped on an instrument (the simulated one makes the
%                          wave itself)
%     trigger timeout      a trigger that never comes ends at the 10 s auto-timeout
%     sine on output N     a 1 kHz sine of 1 V on output N reads back on input N at
%                          1 kHz (+-0.5 %) and 1 V, within the DC accuracy above
%     trigger by out1      one period of a square on output 1 triggers the
%                          acquisition ('out1'): its first sample is the trigger's
%                          sample (+-2), input 1 at 0 V before it
%   With the jumpers ('jumpers'):
%     DIO 0-7 drive DIO 8-15, DIO 8-15 drive DIO 0-7
%                          with 'dio', 18 patterns on one half (all low, all high,
%                          each pin alone high, each alone low) read back on the
%                          pins wired to it: a pin that reads another pin's levels
%                          (a swapped pair) or one level throughout (a stuck pin)
%                          is named
%     clock from DIO 0 on DIO 8
%                          a 1 MHz clock, 25 % high, from the pattern generator on
%                          DIO 0, captured by the logic analyzer at 100 MHz (500
%                          samples): on DIO 8 and on DIO 0 itself at the frequency
%                          played (+-0.5 %) and 25 % high (+-2 %)
%
%   Every acquisition of a check in one piece fits the scope buffer of the device
%   configuration held ('devices', 'open'): with a smaller buffer a check takes as many
%   samples as the buffer holds, and its line says how many. Started while a stream runs
%   ('start'), the self-test refuses at once with an error, before it drives anything.
%
%   Without an instrument the first check fails and the rest are skipped.
%   Against the simulated instrument (dwfsim('version') names the library's
%   version as simulated) times are taken from its virtual clock, so the run
%   takes a few seconds.
%
%   See also scopegate.
if nargin < 1
  folder = '';
end
[interactive, jumpers] = read_options(varargin);
% Before anything is driven: the outputs and the acquisition belong to the user's stream.
if stream_is_running()
  error('scopegate_selftest:streamRunning', ['scopegate_selftest: a stream is running ' ...
        '(scopegate(''start'', ...)); nothing was driven. Stop it first with ' ...
        'scopegate(''stop''), then run the self-test again.']);
end

% What the run has done so far, shared with its cleanup: a handle, so that the cleanup sees
% the run as it stands when it ends, by return, error or interrupt.
progress = containers.Map();
progress('report') = -1;
progress('check') = '';
progress('finished') = false;
% Set once a digital check has driven a pin: from then on the pins are released at the end.
progress('digital') = false;
[lastMessage, lastIdentifier] = lastwarn();
progress('lastMessage') = lastMessage;
progress('lastIdentifier') = lastIdentifier;
progress('warnings') = switch_acquisition_warnings_on();
% Both outputs go back to 0 V, the user's warning settings come back, and a report being
% written is closed, however this function ends, an interrupt included.
finishRun = onCleanup(@() finish_run(progress));

context.progress = progress;
context.versions = versions_of_everything();
context.simulated = exist('dwfsim') == 3 && ...
                    strcmp(dwfsim('version'), [context.versions.library ' (simulated)']);
context.origin = tic;
context.traces = struct('title', {}, 'time', {}, 'input1', {}, 'input2', {});
context.listing = '';
% The scope buffer of the configuration held, once the instrument is open: no acquisition of a
% check takes more samples in one piece.
context.inputBuffer = 8192;

fprintf('scopegate self-test: scopegate %s, instrument library %s\n', ...
        context.versions.module, context.versions.library);
if ~isempty(context.versions.build)
  fprintf('scopegate build: %s\n', context.versions.build);
end
if context.simulated
  fprintf('The simulated instrument: times are its virtual clock.\n');
end
if ~isempty(folder)
  try
    open_report(progress, folder, context);
  catch failure
    rethrow_if_interrupted(failure);
    fprintf('scopegate self-test: the report could not be written: %s\n', ...
            one_line(failure.message));
  end
end

% Asked first, so that the rest runs without you.
context.digital = digital_plan(interactive, jumpers);

results = struct('name', {}, 'status', {}, 'detail', {});
[results, context] = run_check(results, context, 'open and aio', @check_open);
if ~strcmp(results(end).status, 'pass')
  names = check_names(interactive, context.digital);
  for k = 2:numel(names)
    results = add_result(results, context, names{k}, 'skip', 'the instrument did not open');
  end
else
  context.inputBuffer = held_input_buffer();
  [results, context] = run_check(results, context, 'USB voltage', @check_usb_voltage);
  for range = [2.5, 25]
    [results, context] = run_dc_checks(results, context, range);
  end
  for range = [2.5, 25]
    [results, context] = run_check(results, context, noise_check_name(range), ...
                                   @(c) check_noise(c, range));
  end
  [results, context] = run_check(results, context, 'level holds', @check_level_holds);
  for rate = single_mode_rates()
    [results, context] = run_check(results, context, ['single mode at ' rate_text(rate)], ...
                                   @(c) check_single_mode(c, rate));
  end
  [results, context] = run_check(results, context, 'bandwidth', @check_bandwidth);
  [results, context] = run_check(results, context, 'record mode', @check_record_mode);
  [results, context] = run_check(results, context, 'streaming limit', @check_streaming_limit);
  for edge = trigger_edges()
    [results, context] = run_check(results, context, trigger_check_name(edge{1}), ...
                                   @(c) check_trigger_fires(c, edge{1}));
  end
  [results, context] = run_check(results, context, 'trigger timeout', @check_trigger_timeout);
  [results, context] = run_generator_checks(results, context);
  [results, context] = run_digital_checks(results, context);
  if interactive
    [results, context] = run_check(results, context, 'reconnect', @check_reconnect);
  end
end
outputs_to_zero();

counts = sprintf('%d passed, %d failed, %d skipped', count_status(results, 'pass'), ...
                 count_status(results, 'fail'), count_status(results, 'skip'));
fprintf('scopegate self-test: %s\n', counts);
if progress('report') >= 0
  try
    close_report(progress, folder, context, counts);
  catch failure
    rethrow_if_interrupted(failure);
    fprintf('scopegate self-test: the report could not be written: %s\n', ...
            one_line(failure.message));
  end
end
progress('finished') = true;
end

% ---- Running the checks ------------------------------------------------------------------

% The options after the folder: 'interactive' and 'jumpers', in any order ('' for none).
function [interactive, jumpers] = read_options(options)
known = {'interactive', 'jumpers'};
for k = 1:numel(options)
  option = options{k};
  if ~(ischar(option) && (isempty(option) || any(strcmp(option, known))))
    error('scopegate_selftest:option', ['scopegate_selftest: option %d is not ' ...
          '''interactive'' or ''jumpers''; nothing was driven.'], k);
  end
end
interactive = any(strcmp(options, 'interactive'));
jumpers = any(strcmp(options, 'jumpers'));
end

% Every check's name, in the order they run.
function names = check_names(interactive, digital)
names = {'open and aio', 'USB voltage', dc_check_name(1, 2.5), dc_check_name(2, 2.5), ...
         dc_check_name(1, 25), dc_check_name(2, 25), noise_check_name(2.5), ...
         noise_check_name(25), 'level holds'};
for rate = single_mode_rates()
  names{end + 1} = ['single mode at ' rate_text(rate)];
end
names = [names, {'bandwidth', 'record mode', 'streaming limit'}];
for edge = trigger_edges()
  names{end + 1} = trigger_check_name(edge{1});
end
names{end + 1} = 'trigger timeout';
names = [names, generator_check_names(), digital_check_names(digital)];
if interactive
  names{end + 1} = 'reconnect';
end
end

function rates = single_mode_rates()
rates = [1e3, 1e6, 3e7, 1e8];
end

% Runs one check, turning any error into a failure, and prints its line. The user's interrupt
% is no failure of the instrument: it ends the self-test at once, with no verdict for the
% check it cut short.
function [results, context] = run_check(results, context, name, check)
context.progress('check') = name;
try
  [status, detail, context] = check(context);
catch failure
  rethrow_if_interrupted(failure);
  status = 'fail';
  detail = sprintf('error %s: %s', failure.identifier, one_line(failure.message));
end
results = add_result(results, context, name, status, detail);
end

% A host's own interrupt passes every try/catch by itself; a module that reports Ctrl-C as the
% error Function:Error:Interrupted is handed on here in the same way.
function rethrow_if_interrupted(failure)
if any(strcmp(failure.identifier, {'Function:Error:Interrupted', 'Octave:interrupted'}))
  rethrow(failure);
end
end

function results = add_result(results, context, name, status, detail)
results(end + 1) = struct('name', name, 'status', status, 'detail', detail);
fprintf('  %-30s %-4s  %s\n', name, upper(status), detail);
show_now();
report = context.progress('report');
if report >= 0
  fprintf(report, '%-30s %-6s %s\n', name, status, detail);
end
context.progress('check') = '';
end

function n = count_status(results, status)
n = sum(strcmp({results.status}, status));
end

% 'pass' when every part held, else 'fail'.
function status = pass_if(ok)
if all(ok)
  status = 'pass';
else
  status = 'fail';
end
end

% The identifiers of the warnings that say an acquisition lost or may have corrupted samples.
function ids = acquisition_warning_ids()
ids = {'Function:Warning:SamplesLost', 'Function:Warning:SamplesCorrupted'};
end

% Switches both acquisition warnings on, whatever the user set (off, or made errors), and
% returns the user's settings for restore_warnings.
function saved = switch_acquisition_warnings_on()
ids = acquisition_warning_ids();
saved = struct('identifier', ids, 'state', '');
for k = 1:numel(ids)
  setting = warning('query', ids{k});
  saved(k).state = setting.state;
  warning('on', ids{k});
end
end

function restore_warnings(saved)
for k = 1:numel(saved)
  warning(saved(k).state, saved(k).identifier);
end
end

% How every run ends, however it ends: both outputs at 0 V, the user's warning settings and
% lastwarn back, and the report closed, as interrupted when the run did not finish.
function finish_run(progress)
outputs_to_zero();
if progress('digital')
  release_pins();
end
restore_warnings(progress('warnings'));
lastwarn(progress('lastMessage'), progress('lastIdentifier'));
report = progress('report');
if report < 0
  return;
end
if ~progress('finished')
  cut = progress('check');
  if isempty(cut)
    fprintf(report, '\ninterrupted by the user, between checks\n');
  else
    fprintf(report, '\ninterrupted by the user during "%s", which has no verdict\n', cut);
  end
end
fclose(report);
progress('report') = -1;
end

% ---- The checks --------------------------------------------------------------------------

function [status, detail, context] = check_open(context)
listing = evalc('scopegate(''aio'');');
context.listing = listing;
channelCount = regexp(listing, 'AIO Channel Count: (\d+)', 'tokens', 'once');
if isempty(channelCount)
  status = 'fail';
  detail = sprintf('"aio" printed no channel count: %s', one_line(listing));
  return;
end
channels = numel(strfind(listing, sprintf('\nAIO ')));
status = pass_if(str2double(channelCount{1}) >= 1 && channels == str2double(channelCount{1}));
detail = sprintf('opened; "aio" lists %s channels, and %d are printed', channelCount{1}, channels);
end

function [status, detail, context] = check_usb_voltage(context)
lowest = 4.4;
highest = 5.25;
usb = usb_monitor_voltage(context.listing);
note = '';
if ~(usb >= lowest && usb <= highest)
  % The monitor's readings refresh about once a second, so right after the open the first
  % may not have come yet.
  pause(1.5);
  usb = usb_monitor_voltage(evalc('scopegate(''aio'');'));
  note = ', read again after 1.5 s';
end
if isnan(usb)
  status = 'fail';
  detail = 'no USB monitor channel with a Voltage node in the "aio" listing';
  return;
end
status = pass_if(usb >= lowest && usb <= highest);
detail = sprintf('%.3f V%s; expected %.2f V to %.2f V', usb, note, lowest, highest);
end

% The reading of the Voltage node of the channel whose name or label says USB, or NaN.
function volts = usb_monitor_voltage(listing)
volts = NaN;
blocks = regexp(listing, '\nAIO \d+: ', 'split');
for k = 2:numel(blocks)
  lines = regexp(blocks{k}, '\n', 'split');
  if isempty(strfind(upper(lines{1}), 'USB'))
    continue;
  end
  reading = regexp(blocks{k}, 'Voltage\t\(V\)[^\n]*Status: ([-+0-9.eE]+)', 'tokens', 'once');
  if ~isempty(reading)
    volts = str2double(reading{1});
    return;
  end
end
end

% The DC checks of one range: every level pair on both outputs, read back on both inputs.
function [results, context] = run_dc_checks(results, context, range)
if range == 2.5
  levels = [2.0, -1.0; -2.0, 1.0; 0.0, 0.0];
else
  levels = [4.5, -2.0; -4.5, 2.0; 0.0, 0.0];
end
names = {dc_check_name(1, range), dc_check_name(2, range)};
context.progress('check') = names{1};
samples = fitted(context, 1000);
try
  scopegate('configure', samples, 1e5, range, 'average');
  measured = zeros(size(levels));
  for k = 1:size(levels, 1)
    set_outputs(levels(k, 1), levels(k, 2));
    [x1, x2, trouble] = acquire_both();
    if ~isempty(trouble)
      error('selftest:acquisition', 'the acquisition %s', trouble);
    end
    measured(k, :) = [mean(x1), mean(x2)];
    if k == 1
      context = add_trace(context, sprintf('%g V range: outputs at %g V and %g V', range, ...
                          levels(k, 1), levels(k, 2)), (0:samples - 1)' / 1e5, x1, x2);
    end
  end
catch failure
  rethrow_if_interrupted(failure);
  for input = 1:2
    results = add_result(results, context, names{input}, 'fail', sprintf('error %s: %s', ...
                         failure.identifier, one_line(failure.message)));
  end
  return;
end
for input = 1:2
  parts = cell(1, size(levels, 1));
  ok = false(1, size(levels, 1));
  for k = 1:size(levels, 1)
    tolerance = dc_tolerance(levels(k, input), range);
    ok(k) = abs(measured(k, input) - levels(k, input)) <= tolerance;
    parts{k} = sprintf('%.3f V for %.2f V (+-%.1f mV)', measured(k, input), ...
                       levels(k, input), tolerance * 1e3);
  end
  detail = sprintf('%s from %s, means of %d samples: %s; %s', input_text(input), ...
                   output_text(input), samples, strjoin(parts, ', '), tolerance_reason(range));
  results = add_result(results, context, names{input}, pass_if(ok), detail);
end
end

function name = dc_check_name(input, range)
name = sprintf('DC %s, %g V range', input_text(input), range);
end

% The spread of a DC level on each input, sampled without averaging: an instrument whose
% means are right can still bury a signal in noise, which no mean shows. The samples span
% 100 ms, whole periods of both mains frequencies (5 of 50 Hz, 6 of 60 Hz), so that hum
% counts in full: over a millisecond it would pass for a slow drift.
function [status, detail, context] = check_noise(context, range)
seconds = 0.1;
samples = fitted(context, 500);
rate = samples / seconds;
levels = [1.0, -1.0];
allowed = noise_limit(range);
scopegate('configure', samples, rate, range, 'decimate');
set_outputs(levels(1), levels(2));
[x1, x2, trouble] = acquire_both();
spread = [rms_about_mean(x1), rms_about_mean(x2)];
ok = [numel(x1) == samples, numel(x2) == samples, isempty(trouble), spread <= allowed];
status = pass_if(ok);
detail = sprintf(['RMS about the mean of %d samples at %s over %g ms, whole periods of ' ...
                  '50 Hz and 60 Hz mains hum, not averaged: %s %.2f mV at ' ...
                  '%.2f V, %s %.2f mV at %.2f V; allowed %.1f mV RMS (the noise assumed ' ...
                  'for the %g V range)%s'], samples, rate_text(rate), seconds * 1e3, input_text(1), ...
                 spread(1) * 1e3, levels(1), input_text(2), spread(2) * 1e3, levels(2), ...
                 allowed * 1e3, range, trouble_text(trouble));
end

function name = noise_check_name(range)
name = sprintf('noise, %g V range', range);
end

% The noise assumed for one sample of the common model's input: well above its converter's
% step and its front end's noise, well below what buries a millivolt signal.
function volts = noise_limit(range)
if range == 2.5
  volts = 0.002;
else
  volts = 0.020;
end
end

function volts = rms_about_mean(samples)
samples = samples(~isnan(samples));
if isempty(samples)
  volts = NaN;
else
  volts = sqrt(mean((samples - mean(samples)) .^ 2));
end
end

function [status, detail, context] = check_level_holds(context)
levels = [1.5, -1.5];
seconds = 5;
samples = 50;
scopegate('configure', samples, samples / seconds, 2.5, 'average');
set_outputs(levels(1), levels(2));
started = clock_mark(context);
[x1, x2, trouble] = acquire_both();
took = clock_mark(context) - started;
context = add_trace(context, sprintf('%d samples over %g s after out set %g V and %g V', ...
                    samples, seconds, levels(1), levels(2)), (0:samples - 1)' * seconds / samples, ...
                    x1, x2);
tolerance = [dc_tolerance(levels(1), 2.5), dc_tolerance(levels(2), 2.5)];
worst = [max(abs(x1 - levels(1))), max(abs(x2 - levels(2)))];
ok = [isempty(trouble), worst <= tolerance, took >= 0.8 * seconds];
status = pass_if(ok);
detail = sprintf(['%d samples over %.1f s: %s within %.1f mV of %.2f V, %s within ' ...
                  '%.1f mV of %.2f V (+-%.1f mV allowed)%s'], samples, took, input_text(1), ...
                 worst(1) * 1e3, levels(1), input_text(2), worst(2) * 1e3, levels(2), ...
                 tolerance(1) * 1e3, trouble_text(trouble));
end

function [status, detail, context] = check_single_mode(context, rate)
samples = fitted(context, 1000);
level = 1.0;
scopegate('configure', samples, rate, 2.5, 'decimate');
set_outputs(level, -level);
started = clock_mark(context);
[x1, x2, trouble] = acquire_both();
took = clock_mark(context) - started;
rateReadBack = 1e8 / round(1e8 / rate);
expectedSeconds = samples / rateReadBack;
tolerance = dc_tolerance(level, 2.5) + noise_allowance();
ok = [numel(x1) == samples, numel(x2) == samples, isempty(trouble), ...
      abs(mean(x1) - level) <= tolerance, abs(mean(x2) + level) <= tolerance];
detail = sprintf('%d and %d samples of %d at %.10g Hz read back, means %.3f V and %.3f V', ...
                 numel(x1), numel(x2), samples, rateReadBack, mean(x1), mean(x2));
if expectedSeconds >= 0.5
  % Slow enough to time: the samples span samples / rate, plus the instrument's set-up.
  ok(end + 1) = took >= 0.9 * expectedSeconds && took <= 1.5 * expectedSeconds + 0.5;
  detail = sprintf('%s, in %.2f s for %.2f s of samples', detail, took, expectedSeconds);
end
if rate == 1e6
  context = add_trace(context, 'single mode at 1 MHz', (0:numel(x1) - 1)' / rateReadBack, x1, x2);
end
status = pass_if(ok);
detail = [detail, trouble_text(trouble)];
end

function [status, detail, context] = check_record_mode(context)
samples = 20000;
rate = 1e4;
level = 0.5;
scopegate('configure', samples, rate, 2.5, 'average');
set_outputs(level, -level);
[x1, x2, trouble] = acquire_both();
context = add_trace(context, 'record mode at 10 kHz', (0:numel(x1) - 1)' / rate, x1, x2);
tolerance = dc_tolerance(level, 2.5);
ok = [numel(x1) == samples, numel(x2) == samples, isempty(trouble), ...
      abs(level_of(x1) - level) <= tolerance, abs(level_of(x2) + level) <= tolerance];
status = pass_if(ok);
detail = sprintf('%d and %d samples of %d at %g Hz, means %.3f V and %.3f V%s', numel(x1), ...
                 numel(x2), samples, rate, level_of(x1), level_of(x2), trouble_text(trouble));
end

% Steps the rate up, each rung a record of both inputs of about half a second (at least
% 20000 samples, at most 1000000), until one loses or corrupts samples.
function [status, detail, context] = check_streaming_limit(context)
rates = [1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7, 2e7, 5e7, 1e8];
highest = 0;
firstTrouble = '';
for rate = rates
  samples = min(1000000, max(20000, round(0.5 * rate)));
  scopegate('configure', samples, rate, 2.5, 'decimate');
  [x1, x2, trouble] = acquire_both();
  if numel(x1) ~= samples || numel(x2) ~= samples
    trouble = sprintf('returned %d and %d of %d samples', numel(x1), numel(x2), samples);
  end
  if ~isempty(trouble)
    firstTrouble = sprintf('%s at %s (%d samples)', trouble, rate_text(rate), samples);
    break;
  end
  highest = rate;
end
if highest == 0
  status = 'fail';
  detail = sprintf('no rate streams cleanly: %s', firstTrouble);
elseif isempty(firstTrouble)
  status = 'pass';
  detail = sprintf('%s, the highest rate tried, streams both inputs cleanly', rate_text(highest));
else
  status = 'pass';
  detail = sprintf('%s streams both inputs cleanly; %s', rate_text(highest), firstTrouble);
end
end

% The edges the trigger is shown to fire on: one per direction, each on its own input.
function edges = trigger_edges()
edges = {struct('condition', 'rising', 'input', 1, 'level', 0.5), ...
         struct('condition', 'falling', 'input', 2, 'level', -0.5)};
end

function name = trigger_check_name(edge)
name = sprintf('trigger %s, %s', edge.condition, input_text(edge.input));
end

% A triangle wave on the output wired to the edge's input fires the trigger. The edge must be
% where the trigger says it fired: in a single acquisition the trigger's sample is the middle
% one, floor(n/2) + 1, and there the samples pass the level in the trigger's direction. A
% trigger that fires late, early or at another level puts the crossing elsewhere.
function [status, detail, context] = check_trigger_fires(context, edge)
samples = fitted(context, 2000);
rate = 1e5;
amplitude = 1.5;
frequency = 100;
set_outputs(0, 0);
[how, stopWave] = start_triangle(context, edge.input, amplitude, frequency);
if isempty(how)
  status = 'skip';
  detail = sprintf(['needs a triangle wave on %s, and this scopegate has no generator ' ...
                    '(''wave'')'], output_text(edge.input));
  return;
end
stopWaveLater = onCleanup(@() try_quietly(stopWave));
scopegate('configure', samples, rate, 2.5, 'decimate', edge.input, edge.condition, edge.level);
started = clock_mark(context);
[x1, x2, trouble] = acquire_both();
took = clock_mark(context) - started;
context = add_trace(context, sprintf('%s trigger at %g V on %s (%s)', edge.condition, ...
                    edge.level, input_text(edge.input), how), (0:numel(x1) - 1)' / rate, x1, x2);
x = x1;
if edge.input == 2
  x = x2;
end
at = floor(samples / 2) + 1;
% The wave moves this far in one sample; the trigger may sit a sample off the crossing.
step = 4 * amplitude * frequency / rate;
tolerance = 2 * step + dc_tolerance(edge.level, 2.5);
direction = 1;
if strcmp(edge.condition, 'falling')
  direction = -1;
end
if numel(x) == samples
  atTrigger = x(at);
  slope = direction * (x(at + 5) - x(at - 5));
else
  atTrigger = NaN;
  slope = NaN;
end
% The trigger fired on the edge, not at the 10 s auto-timeout.
onEdge = took < 5;
ok = [numel(x) == samples, isempty(trouble), abs(atTrigger - edge.level) <= tolerance, ...
      slope > 0, onEdge];
status = pass_if(ok);
detail = sprintf(['%s through %.2f V on %s (%s): sample %d of %d reads %.3f V (+-%.1f mV ' ...
                  'allowed), the wave %s there, after %.2f s%s'], edge.condition, edge.level, ...
                 input_text(edge.input), how, at, numel(x), atTrigger, tolerance * 1e3, ...
                 direction_text(slope), took, trouble_text(trouble));
scopegate('configure', samples, rate, 2.5, 'decimate');
end

function text = direction_text(slope)
if slope > 0
  text = 'going the trigger''s way';
elseif slope < 0
  text = 'going the other way';
else
  text = 'flat';
end
end

% Starts a triangle wave on the output wired to input: with scopegate's generator when it has
% one, else, on the simulated instrument, as a waveform the simulator adds to that input. how
% says which ('' for neither); stopWave ends the wave again.
function [how, stopWave] = start_triangle(context, input, amplitude, frequency)
how = '';
stopWave = @() [];
try
  scopegate('wave', input, 'triangle', frequency, amplitude, 0);
  how = sprintf('a %g Hz triangle from %s', frequency, output_text(input));
  stopWave = @() scopegate('out', input, 0);
  return;
catch failure
  rethrow_if_interrupted(failure);
  if ~is_unknown_command(failure)
    rethrow(failure);
  end
end
if context.simulated
  % The simulator adds one waveform to each input: a DC level set there stays under the
  % triangle, and whatever was set comes back afterwards.
  deviceChannel = 2 - input;
  state = dwfsim('state');
  shapes = {'none', 'dc', 'sine', 'square', 'triangle'};
  before = {deviceChannel, shapes{state.signalShape(deviceChannel + 1) + 1}, ...
            state.signalAmplitude(deviceChannel + 1), state.signalFrequency(deviceChannel + 1), ...
            state.signalOffset(deviceChannel + 1)};
  level = 0;
  if strcmp(before{2}, 'dc')
    level = before{3} + before{5};
  end
  dwfsim('signal', deviceChannel, 'triangle', amplitude, frequency, level);
  how = sprintf('a %g Hz triangle the simulator adds', frequency);
  stopWave = @() dwfsim('signal', before{:});
end
end

% The error of a command word that this scopegate does not know.
function unknown = is_unknown_command(failure)
unknown = strcmp(failure.identifier, 'Value:error') && ...
          ~isempty(strfind(failure.message, 'Position: 118'));
end

function [status, detail, context] = check_trigger_timeout(context)
samples = fitted(context, 1000);
set_outputs(0, 0);
% Input 1 stays at 0 V, so a rising edge through 2 V never comes.
scopegate('configure', samples, 1e5, 2.5, 'decimate', 1, 'rising', 2.0);
started = clock_mark(context);
[x1, x2, trouble] = acquire_both();
took = clock_mark(context) - started;
ok = [numel(x1) == samples, numel(x2) == samples, isempty(trouble), took >= 9.5, took <= 13];
status = pass_if(ok);
detail = sprintf(['ended after %.2f s with %d samples; expected the 10 s auto-timeout ' ...
                  '(9.5 s to 13 s)%s'], took, numel(x1), trouble_text(trouble));
scopegate('configure', samples, 1e5, 2.5, 'decimate');
end

function [status, detail, context] = check_reconnect(context)
samples = 2000;
scopegate('configure', samples, 1e5, 2.5, 'average');
set_outputs(1.0, -1.0);
input('Unplug the instrument''s USB cable, then press Enter: ', 's');
unplugSeen = false;
try
  scopegate('out', 1, 0);
  lostSeen = 'the instrument still answered after the unplug';
catch failure
  unplugSeen = true;
  lostSeen = sprintf('the call after the unplug raised %s', failure.identifier);
end
input('Plug the cable in again, wait until the instrument is ready, then press Enter: ', 's');
[x1, x2, trouble] = acquire_both();
restored = numel(x1) == samples && numel(x2) == samples;
set_outputs(1.0, -1.0);
[y1, y2] = acquire_both();
tolerance = dc_tolerance(1.0, 2.5);
levelsBack = abs(mean(y1) - 1.0) <= tolerance && abs(mean(y2) + 1.0) <= tolerance;
status = pass_if([unplugSeen, restored, levelsBack, isempty(trouble)]);
detail = sprintf(['%s; the next "in" returned %d samples (%d configured), inputs at %.3f V ' ...
                  'and %.3f V; after "out" again %.3f V and %.3f V%s'], lostSeen, numel(x1), ...
                 samples, mean(x1), mean(x2), mean(y1), mean(y2), trouble_text(trouble));
end

% A 1 MHz sine on both outputs, read back at 100 MHz: an input or output limited well below
% the common model's bandwidth loses amplitude at 1 MHz, which no DC level and no 1 kHz sine
% shows. 500 samples hold 5 periods.
function [status, detail, context] = check_bandwidth(context)
frequency = 1e6;
amplitude = 1.0;
rate = 1e8;
samples = fitted(context, 500);
least = amplitude * 10 ^ (-1 / 20);
try
  for output = 1:2
    scopegate('wave', output, 'sine', frequency, amplitude, 0);
  end
catch failure
  rethrow_if_interrupted(failure);
  if ~is_unknown_command(failure)
    rethrow(failure);
  end
  status = 'skip';
  detail = 'needs a 1 MHz sine on both outputs, and this scopegate has no generator (''wave'')';
  return;
end
stopWaves = onCleanup(@() try_quietly(@() set_outputs(0, 0)));
scopegate('configure', samples, rate, 2.5, 'decimate');
[x1, x2, trouble] = acquire_both();
context = add_trace(context, 'a 1 MHz sine on both outputs (bandwidth)', ...
                    (0:numel(x1) - 1)' / rate, x1, x2);
measured = [amplitude_at(x1, frequency, rate), amplitude_at(x2, frequency, rate)];
ok = [numel(x1) == samples, numel(x2) == samples, isempty(trouble), measured >= least];
status = pass_if(ok);
detail = sprintf(['a %g MHz sine of %g V from both outputs reads %.3f V on %s and %.3f V on ' ...
                  '%s; at least %.3f V (-1 dB) expected, which a bandwidth below 2 MHz does ' ...
                  'not reach (the common model''s published bandwidths: 30 MHz scope, 12 MHz ' ...
                  'generator)%s'], frequency / 1e6, amplitude, measured(1), input_text(1), ...
                 measured(2), input_text(2), least, trouble_text(trouble));
end

% The amplitude of the component at frequency: a least-squares fit of a sine, a cosine and an
% offset.
function volts = amplitude_at(x, frequency, rate)
if isempty(x) || any(isnan(x))
  volts = NaN;
  return;
end
t = (0:numel(x) - 1)' / rate;
fit = [cos(2 * pi * frequency * t), sin(2 * pi * frequency * t), ones(numel(x), 1)] \ x;
volts = hypot(fit(1), fit(2));
end

% At most the samples the held configuration's scope buffer takes in one piece.
function samples = fitted(context, wanted)
samples = min(wanted, context.inputBuffer);
end

% The scope buffer of the device configuration held, as 'devices' lists it; the common model's
% default (8192) where this scopegate has no 'devices'.
function samples = held_input_buffer()
samples = 8192;
held = held_instrument();
if isempty(held) || ~all(isfield(held, {'configuration', 'configurations'})) || ...
   isempty(held.configurations)
  return;
end
listed = held.configurations;
index = find([listed.index] == max(held.configuration, 0), 1);
if ~isempty(index)
  samples = listed(index).inputBuffer;
end
end

% Whether the user's stream runs: a repeated 'open' of the instrument held only probes it, and
% is refused while a stream runs. Neither changes anything.
function running = stream_is_running()
running = false;
try
  devices = scopegate('devices');
  held = devices([devices.open]);
catch
  return;
end
if isempty(held)
  return;
end
try
  if held(1).configuration < 0
    scopegate('open', held(1).serial);
  else
    scopegate('open', held(1).serial, held(1).configuration);
  end
catch failure
  running = ~isempty(strfind(failure.message, 'a stream is running'));
end
end

% ---- Measuring ---------------------------------------------------------------------------

function set_outputs(volts1, volts2)
scopegate('out', 1, volts1);
scopegate('out', 2, volts2);
% The new level reaches the output pins after the USB round trip.
pause(0.05);
end

% One acquisition of both inputs. trouble is '' when it was clean, else what went wrong.
function [x1, x2, trouble] = acquire_both()
lastwarn('', '');
% The warnings the acquisition may raise stay out of the self-test's own lines.
evalc('[x1, x2] = scopegate(''in'', 12);');
[~, identifier] = lastwarn();
trouble = acquisition_trouble(identifier, [x1; x2]);
end

% Lost or corrupted samples, as scopegate reports them: NaN where samples were lost, and the
% host warning's identifier (lastwarn keeps the last one, the corrupted warning's when both came).
function trouble = acquisition_trouble(identifier, samples)
found = {};
lostSamples = sum(isnan(samples));
if strcmp(identifier, 'Function:Warning:SamplesLost') || lostSamples > 0
  found{end + 1} = 'lost samples';
  if lostSamples > 0
    found{end} = sprintf('lost samples (%d NaN)', lostSamples);
  end
end
if strcmp(identifier, 'Function:Warning:SamplesCorrupted')
  found{end + 1} = 'may have corrupted samples';
end
trouble = strjoin(found, ' and ');
end

function text = trouble_text(trouble)
if isempty(trouble)
  text = '';
else
  text = ['; the acquisition ', trouble];
end
end

% scopegate's channel numbers with the instrument's connector labels: scopegate's channel 1 is
% the instrument's second channel (device index 1), labelled 2+ and W2, and its channel 2 the
% first, labelled 1+ and W1.
function text = input_text(input)
labels = {'2+', '1+'};
text = sprintf('input %d (%s)', input, labels{input});
end

function text = output_text(output)
labels = {'W2', 'W1'};
text = sprintf('output %d (%s)', output, labels{output});
end

% The mean of the samples that arrived: lost ones may be NaN.
function volts = level_of(samples)
volts = mean(samples(~isnan(samples)));
end

% Seconds since the start: the wall clock, or the simulated instrument's virtual clock.
function seconds = clock_mark(context)
if context.simulated
  state = dwfsim('state');
  seconds = state.clock;
else
  seconds = toc(context.origin);
end
end

% The accuracy assumed for a level read back through the loopback: the output's and the
% input's offset and gain error, plus two steps of the 14-bit converter over the range.
function volts = dc_tolerance(level, range)
outputError = 0.010 + 0.005 * abs(level);
if range == 2.5
  inputOffset = 0.010;
else
  inputOffset = 0.100;
end
inputError = inputOffset + 0.005 * abs(level);
volts = outputError + inputError + 2 * converter_step(range);
end

function volts = converter_step(range)
volts = 2 * range / 2^14;
end

% Samples taken without averaging carry the converter's noise; their mean over 1000 samples
% gets a little more room.
function volts = noise_allowance()
volts = 0.005;
end

function text = tolerance_reason(range)
if range == 2.5
  inputOffset = 10;
else
  inputOffset = 100;
end
text = sprintf(['tolerance: output 10 mV + 0.5 %%, input %d mV + 0.5 %% in the %g V range, ' ...
                'and 2 steps of %.3f mV (14 bits over %g V)'], inputOffset, range, ...
               converter_step(range) * 1e3, 2 * range);
end

function text = rate_text(rate)
if rate >= 1e6
  text = sprintf('%.3g MHz', rate / 1e6);
else
  text = sprintf('%.3g kHz', rate / 1e3);
end
end

function context = add_trace(context, title, time, input1, input2)
context.traces(end + 1) = struct('title', title, 'time', time, 'input1', input1, ...
                                 'input2', input2);
end

function outputs_to_zero()
try
  scopegate('out', 1, 0);
  scopegate('out', 2, 0);
catch
  % No instrument: nothing is driven.
end
end

% Octave holds back what a script prints when its output goes to a file or a pipe: each line
% is let out as it comes, so that the progress shows while the checks run.
function show_now()
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
end

% Runs a cleanup that may fail where nothing answers any more (an unplugged instrument).
function try_quietly(action)
try
  action();
catch
end
end

% ---- Versions and the report -------------------------------------------------------------

% scopegate's own version needs no library call, so it is asked for alone: a failing library
% costs only the library's version.
function versions = versions_of_everything()
versions.module = 'unknown';
versions.library = 'unknown';
versions.build = '';
try
  versions.module = scopegate('version');
  [~, versions.library] = scopegate('version');
catch failure
  rethrow_if_interrupted(failure);
  versions.library = sprintf('unknown (%s)', one_line(failure.message));
end
% The build, where this scopegate's 'version' gives it as a third result.
try
  [~, ~, build] = scopegate('version');
  versions.build = value_text(build);
catch failure
  rethrow_if_interrupted(failure);
end
if exist('OCTAVE_VERSION', 'builtin')
  versions.host = ['GNU Octave ', OCTAVE_VERSION];
else
  versions.host = ['MATLAB ', version];
end
versions.system = computer;
versions.mex = '';
location = which('scopegate');
if ~isempty(location)
  versions.mex = location;
end
end

% The instrument held, as scopegate('devices') lists it: name, serial number and the device
% configuration it is held in; '' when the list cannot be had.
function text = instrument_text()
text = '';
held = held_instrument();
if isempty(held)
  return;
end
if held.configuration < 0
  configuration = 'the library''s default configuration';
else
  configuration = sprintf('configuration %d', held.configuration);
end
text = sprintf('%s, serial %s, %s', held.name, held.serial, configuration);
end

% The entry of scopegate('devices') for the instrument held; [] when none is held or the list
% cannot be had (a scopegate without 'devices').
function held = held_instrument()
held = [];
try
  devices = scopegate('devices');
catch failure
  rethrow_if_interrupted(failure);
  return;
end
open = devices([devices.open]);
if ~isempty(open)
  held = open(1);
end
end

function text = value_text(value)
if ischar(value)
  text = one_line(value);
else
  text = one_line(strtrim(evalc('disp(value)')));
end
end

% Starts the report of this run: moves an earlier run's files aside, then writes the header
% and the table's head. The rows follow as the checks end, so that an interrupted run still
% leaves what it measured.
function open_report(progress, folder, context)
if ~exist(folder, 'dir')
  mkdir(folder);
end
earlier = move_earlier_run(folder);
names = report_names();
reportFile = fullfile(folder, names{1});
file = fopen(reportFile, 'w');
if file < 0
  error('selftest:report', 'cannot write %s', reportFile);
end
progress('report') = file;
fprintf(file, 'scopegate self-test report\n\n');
fprintf(file, 'date:               %s\n', datestr(now, 'yyyy-mm-dd HH:MM:SS'));
fprintf(file, 'scopegate:          %s\n', context.versions.module);
if ~isempty(context.versions.build)
  fprintf(file, 'scopegate build:    %s\n', context.versions.build);
end
fprintf(file, 'MEX file:           %s\n', context.versions.mex);
fprintf(file, 'host:               %s\n', context.versions.host);
fprintf(file, 'system:             %s\n', context.versions.system);
fprintf(file, 'instrument library: %s\n', context.versions.library);
if context.simulated
  fprintf(file, 'instrument:         simulated (times from its virtual clock)\n');
end
if ~isempty(earlier)
  fprintf(file, 'earlier run:        moved to %s\n', earlier);
end
fprintf(file, '\n%-30s %-6s %s\n', 'check', 'status', 'detail');
end

% Ends the report of a finished run: the counts, and the traces drawn beside it.
function close_report(progress, folder, context, counts)
file = progress('report');
names = report_names();
pictureNote = write_traces(fullfile(folder, names{2}), context.traces);
fprintf(file, '\n%s\n', counts);
% Named once the checks have opened it: before the first command none is held.
instrument = instrument_text();
if ~isempty(instrument)
  fprintf(file, 'instrument:         %s\n', instrument);
end
fprintf(file, 'traces: %s\n', pictureNote);
fclose(file);
progress('report') = -1;
fprintf('Report written to %s\n', fullfile(folder, names{1}));
end

% The files of one run, report first.
function names = report_names()
names = {'scopegate_selftest_report.txt', 'scopegate_selftest_traces.png'};
end

% Moves the files an earlier run left in folder into a subfolder named by that run's date and
% time, as its report gives it (else by the report's or the picture's time). Returns the
% subfolder, or '' when there was nothing to move.
function subfolder = move_earlier_run(folder)
subfolder = '';
names = report_names();
present = cellfun(@(name) exist(fullfile(folder, name), 'file') == 2, names);
if ~any(present)
  return;
end
stamp = earlier_run_time(folder, names(present));
base = fullfile(folder, ['run_' stamp]);
subfolder = base;
k = 1;
while exist(subfolder, 'dir') || exist(subfolder, 'file')
  k = k + 1;
  subfolder = sprintf('%s_%d', base, k);
end
mkdir(subfolder);
for name = names(present)
  [moved, message] = movefile(fullfile(folder, name{1}), fullfile(subfolder, name{1}));
  if ~moved
    error('selftest:report', 'cannot move %s aside into %s: %s', name{1}, subfolder, message);
  end
end
end

function stamp = earlier_run_time(folder, names)
when = [];
report = fullfile(folder, names{1});
reportNames = report_names();
if strcmp(names{1}, reportNames{1})
  found = regexp(fileread(report), 'date: +(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)', 'tokens', 'once');
  if ~isempty(found)
    when = datenum(found{1}, 'yyyy-mm-dd HH:MM:SS');
  end
end
if isempty(when)
  listing = dir(report);
  when = listing.datenum;
end
stamp = datestr(when, 'yyyy-mm-dd_HH-MM-SS');
end

% Plots each trace into one PNG; returns what became of it, for the report.
function note = write_traces(pngFile, traces)
if isempty(traces)
  note = 'none were measured';
  return;
end
try
  warnings = warning('off', 'all');
  restoreWarnings = onCleanup(@() warning(warnings));
  figureHandle = figure('visible', 'off', 'position', [0, 0, 1000, 260 * numel(traces)]);
  closeFigure = onCleanup(@() close(figureHandle));
  for k = 1:numel(traces)
    subplot(numel(traces), 1, k);
    trace = traces(k);
    plot(trace.time, trace.input1, trace.time, trace.input2);
    % Room around the levels, so that a flat trace does not hide in the frame.
    levels = [trace.input1(:); trace.input2(:)];
    levels = levels(~isnan(levels));
    if ~isempty(levels)
      room = max(0.25, 0.1 * (max(levels) - min(levels)));
      ylim([min(levels) - room, max(levels) + room]);
    end
    title(trace.title);
    xlabel('time (s)');
    ylabel('volts');
    legend('input 1', 'input 2', 'location', 'eastoutside');
    grid on;
  end
  device = '-dpng';
  if exist('OCTAVE_VERSION', 'builtin') && strcmp(get(figureHandle, '__graphics_toolkit__'), ...
                                                  'gnuplot')
    % gnuplot's own PNG terminal needs no Ghostscript.
    device = '-dpngcairo';
  end
  print(figureHandle, pngFile, device, '-r80');
  note = pngFile;
  fprintf('Traces written to %s\n', pngFile);
catch failure
  note = sprintf('not drawn (%s)', one_line(failure.message));
  fprintf('scopegate self-test: the traces could not be drawn: %s\n', one_line(failure.message));
end
end

function text = one_line(text)
text = strtrim(regexprep(text, '\s*\n\s*', ' | '));
end

% ---- The generator -----------------------------------------------------------------------

function names = generator_check_names()
names = {'sine on output 1', 'sine on output 2', 'trigger by out1'};
end

function [results, context] = run_generator_checks(results, context)
names = generator_check_names();
for output = 1:2
  [results, context] = run_check(results, context, names{output}, ...
                                 @(c) check_sine_read_back(c, output));
end
[results, context] = run_check(results, context, names{3}, @check_generator_trigger);
end

% A 1 kHz sine of 1 V on one output, the other at 0 V: the input of the same number reads it
% back at its frequency (rising zero crossings) and amplitude (a fit at 1 kHz).
function [status, detail, context] = check_sine_read_back(context, output)
frequency = 1000;
amplitude = 1.0;
samples = fitted(context, 8000);
% Eight periods in the samples, at the rate the instrument can make of it.
rate = 1e8 / round(1e8 / (samples * frequency / 8));
scopegate('out', 3 - output, 0);
scopegate('wave', output, 'sine', frequency, amplitude, 0);
scopegate('configure', samples, rate, 2.5, 'decimate');
[x1, x2, trouble] = acquire_both();
scopegate('out', output, 0);
if output == 1
  x = x1;
else
  x = x2;
end
t = (0:samples - 1)' / rate;
fit = [cos(2 * pi * frequency * t), sin(2 * pi * frequency * t), ones(samples, 1)] \ x;
measuredAmplitude = hypot(fit(1), fit(2));
% Rising zero crossings, interpolated between samples.
rising = find(x(1:end - 1) < 0 & x(2:end) >= 0);
crossings = (rising - 1 + x(rising) ./ (x(rising) - x(rising + 1))) / rate;
if numel(crossings) >= 2
  measuredFrequency = (numel(crossings) - 1) / (crossings(end) - crossings(1));
else
  measuredFrequency = 0;
end
tolerance = dc_tolerance(amplitude, 2.5) + noise_allowance();
ok = [isempty(trouble), abs(measuredAmplitude - amplitude) <= tolerance, ...
      abs(measuredFrequency / frequency - 1) <= 0.005];
status = pass_if(ok);
detail = sprintf(['input %d reads %.2f Hz (1 kHz +-0.5 %%) and %.4f V amplitude (1 V ' ...
                  '+-%.1f mV)%s'], output, measuredFrequency, measuredAmplitude, ...
                 tolerance * 1e3, trouble_text(trouble));
end

% One period of a 1 kHz square on output 1 triggers the acquisition ('out1'): input 1 is at
% 0 V before the trigger's sample, sample floor(n/2) + 1, and high from it.
function [status, detail, context] = check_generator_trigger(context)
samples = fitted(context, 2000);
rate = 1e6;
scopegate('out', 2, 0);
scopegate('wave', 1, 'square', 1000, 1.0, 0, 'cycles', 1);
scopegate('configure', samples, rate, 2.5, 'decimate', 'out1');
[x1, x2, trouble] = acquire_both();
scopegate('out', 1, 0);
scopegate('configure', samples, rate, 2.5, 'decimate');
triggerSample = floor(samples / 2) + 1;
first = find(x1 > 0.5, 1);
if isempty(first)
  first = 0;
end
context = add_trace(context, 'a square burst on output 1 triggering the acquisition (out1)', ...
                    ((1:samples)' - triggerSample) / rate, x1, x2);
tolerance = dc_tolerance(1.0, 2.5) + noise_allowance();
ok = [isempty(trouble), abs(first - triggerSample) <= 2, ...
      max(abs(x1(1:triggerSample - 3))) <= tolerance];
status = pass_if(ok);
detail = sprintf(['the burst''s first sample at sample %d, the trigger''s sample %d (+-2 ' ...
                  'allowed); before it input 1 within %.1f mV of 0 V%s'], first, ...
                 triggerSample, tolerance * 1e3, trouble_text(trouble));
end

% ---- The digital pins --------------------------------------------------------------------

% Whether the digital checks run: 'jumpers' when the user gave the option or answered y to
% the question the interactive self-test asks, 'declined' when the answer was another,
% 'none' when nobody was asked.
function plan = digital_plan(interactive, jumpers)
if jumpers
  plan = 'jumpers';
elseif interactive
  answer = input(['Are DIO 0-7 wired to DIO 8-15 with jumpers (DIO 0 to DIO 8, DIO 1 to ' ...
                  'DIO 9, ... DIO 7 to DIO 15)? y/n: '], 's');
  if any(strcmpi(strtrim(answer), {'y', 'yes'}))
    plan = 'jumpers';
  else
    plan = 'declined';
  end
else
  plan = 'none';
end
end

% The digital checks with the jumpers, else the one line that says they were skipped.
function names = digital_check_names(plan)
if strcmp(plan, 'jumpers')
  names = {'DIO 0-7 drive DIO 8-15', 'DIO 8-15 drive DIO 0-7', 'clock from DIO 0 on DIO 8'};
else
  names = {'digital pins'};
end
end

function [results, context] = run_digital_checks(results, context)
names = digital_check_names(context.digital);
if strcmp(context.digital, 'declined')
  results = add_result(results, context, names{1}, 'skip', ['you answered that DIO 0-7 ' ...
                       'are not wired to DIO 8-15, so the digital checks did not run']);
  return;
elseif strcmp(context.digital, 'none')
  results = add_result(results, context, names{1}, 'skip', ['no jumpers from DIO 0-7 to ' ...
                       'DIO 8-15 asked for: wire DIO k to DIO k+8 and give ''jumpers'' ' ...
                       '(scopegate_selftest(folder, ''jumpers'')) for the digital checks']);
  return;
end
try
  levels = scopegate('dio');
catch failure
  rethrow_if_interrupted(failure);
  if is_unknown_command(failure)
    results = add_result(results, context, 'digital pins', 'skip', ['this scopegate has ' ...
                         'no digital pins (''dio'')']);
    return;
  end
end
context.progress('digital') = true;
[results, context] = run_check(results, context, names{1}, ...
                               @(c) check_dio_levels(c, 0:7, 8:15));
[results, context] = run_check(results, context, names{2}, ...
                               @(c) check_dio_levels(c, 8:15, 0:7));
[results, context] = run_check(results, context, names{3}, @check_pattern_clock);
end

% Every digital pin back to an input: no pattern plays, no 'dio' output drives. Where nothing
% answers any more, nothing drives either.
function release_pins()
try_quietly(@() scopegate('pattern', 'off'));
try_quietly(@() scopegate('dio', 0:15, 'z'));
end

% Levels both ways through the jumpers: the drivers (DIO 0-7 or DIO 8-15) take 18 patterns,
% all low, all high, each pin alone high and each alone low, and the pin wired to each must
% read its levels. Each driver's column of levels is then its own: a pin that reads another
% driver's column is wired to that pin, and one that reads a single level throughout is stuck.
function [status, detail, context] = check_dio_levels(context, drivers, readers)
releasePins = onCleanup(@() release_pins());
scopegate('pattern', 'off');
scopegate('dio', 0:15, 'z');
count = numel(drivers);
driven = [zeros(1, count); ones(1, count); eye(count); 1 - eye(count)];
read = zeros(size(driven));
for k = 1:size(driven, 1)
  scopegate('dio', drivers, driven(k, :));
  levels = scopegate('dio');
  read(k, :) = levels(readers + 1);
end
scopegate('dio', drivers, 'z');
faults = {};
for j = 1:count
  faults = [faults, wiring_fault(driven, read(:, j), j, drivers, readers)];
end
status = pass_if(isempty(faults));
what = sprintf(['%d patterns on %s with ''dio'' (all low, all high, each pin alone high ' ...
                'and alone low)'], size(driven, 1), pins_text(drivers));
if isempty(faults)
  detail = sprintf('%s: %s read every one as driven, DIO k+8 with DIO k', what, ...
                   pins_text(readers));
elseif all(read(:) == 0)
  detail = sprintf('%s: %s read 0 in every pattern; are the jumpers in?', what, ...
                   pins_text(readers));
else
  detail = sprintf('%s, read on %s: %s', what, pins_text(readers), strjoin(faults, '; '));
end
end

% What is wrong with reader j, which reads column where driver j drove driven(:, j): {} when
% nothing is.
function fault = wiring_fault(driven, column, j, drivers, readers)
fault = {};
if isequal(column, driven(:, j))
  return;
end
others = find(all(bsxfun(@eq, driven, column), 1));
if all(column == column(1))
  fault = {sprintf(['DIO %d reads %d in every pattern, not the levels of DIO %d (a stuck ' ...
                    'pin, or no jumper)'], readers(j), column(1), drivers(j))};
elseif ~isempty(others)
  fault = {sprintf('DIO %d reads the levels of DIO %d, not of DIO %d (jumpers swapped?)', ...
                   readers(j), drivers(others(1)), drivers(j))};
else
  fault = {sprintf('DIO %d reads other levels than DIO %d drives in %d of %d patterns', ...
                   readers(j), drivers(j), sum(column ~= driven(:, j)), numel(column))};
end
end

function text = pins_text(pins)
text = sprintf('DIO %d-%d', pins(1), pins(end));
end

% A clock from the pattern generator on DIO 0 reaches DIO 8 through its jumper: the logic
% analyzer reads it there, and on DIO 0 itself, at the frequency the generator plays and with
% its duty. 500 samples at 100 MHz fit the logic analyzer's buffer in every configuration of the
% common model (512 samples in the smallest), so the capture is one piece: 5 periods, 100
% samples each, whose edges are within a sample (0.25 % of the span, 1 % of the duty).
function [status, detail, context] = check_pattern_clock(context)
frequency = 1e6;
duty = 25;
rate = 1e8;
samples = 500;
pins = [0, 8];
releasePins = onCleanup(@() release_pins());
scopegate('pattern', 'off');
scopegate('dio', 0:15, 'z');
played = scopegate('pattern', pins(1), 'clock', frequency, 'duty', duty);
rateSet = scopegate('logic', samples, rate);
lastwarn('', '');
% The warnings the capture may raise stay out of the self-test's own lines.
evalc('levels = scopegate(''capture'', pins);');
[~, identifier] = lastwarn();
trouble = acquisition_trouble(identifier, levels(:));
scopegate('pattern', pins(1), 'off');
measured = zeros(2, 2);
texts = cell(1, 2);
for k = 1:2
  [measured(k, 1), measured(k, 2), texts{k}] = clock_of(levels(:, k), rateSet);
end
ok = [isempty(trouble), abs(measured(:, 1)' / played - 1) <= 0.005, ...
      abs(measured(:, 2)' - duty) <= 2];
status = pass_if(ok);
detail = sprintf(['a %s clock, %g %% high, from the pattern generator on DIO %d (it plays ' ...
                  '%.10g Hz), captured in %d samples at %s: DIO %d %s, DIO %d itself %s; ' ...
                  'expected the frequency played +-0.5 %% and %g %% +-2 %%%s'], ...
                 rate_text(frequency), duty, pins(1), played, samples, rate_text(rateSet), ...
                 pins(2), texts{2}, pins(1), texts{1}, duty, trouble_text(trouble));
end

% The frequency and the duty (percent high) of a clock in samples x taken at rate, over the
% whole periods between its first and its last rising edge; 0 and NaN without two of them.
function [frequency, duty, text] = clock_of(x, rate)
rising = find(x(1:end - 1) == 0 & x(2:end) == 1) + 1;
if numel(rising) < 2
  frequency = 0;
  duty = NaN;
  text = sprintf('no clock (%d rising edges; %d of %d samples high)', numel(rising), ...
                 sum(x == 1), numel(x));
  return;
end
frequency = rate * (numel(rising) - 1) / (rising(end) - rising(1));
duty = 100 * mean(x(rising(1):rising(end) - 1));
text = sprintf('%.2f kHz and %.1f %% high', frequency / 1e3, duty);
end
