% The digital pins from Octave as a script calls them, against the simulated instrument: 'dio'
% levels, their read-back, listing and refusals; the logic analyzer's forms, an outside clock
% measured and a capture armed before a dio step; the pattern generator's clock and bits as the
% logic analyzer sees them, 'off', and the pin it owns; the scope triggered by the patterns.
dwfsim('reset');
warning('off', 'backtrace');

% The frequency and duty (percent) of a 0/1 column sampled at rate: from its first rising edge
% to its last one, whole periods only.
function [frequency, duty] = clock_of(line, rate)
  rising = find(line(1:end - 1) == 0 & line(2:end) == 1) + 1;
  periods = numel(rising) - 1;
  frequency = periods * rate / (rising(end) - rising(1));
  duty = 100 * mean(line(rising(1):rising(end) - 1));
end

function expect_near(actual, expected, tolerance, what)
  if ~(abs(actual - expected) <= tolerance)
    error('test:mismatch', '%s: expected %g within %g, got %g', what, expected, tolerance, actual);
  end
end

% dio: levels as double and logical, one value for all pins or one per pin; the jumper from
% DIO 3 to DIO 9 shows the level a dio output drives on a pin nobody drives.
dwfsim('dwire', 3, 9);
cases = {[0 1], [1 0], 0;
         [2 3], true, [0 2 3 9];
         [4 5 6], logical([1 0 1]), [0 2 3 4 6 9];
         [3 0], 0, [2 4 6];
         [2 4 6], 'z', zeros(1, 0)};
for k = 1:rows(cases)
  [pins, levels, high] = cases{k, :};
  scopegate('dio', pins, levels);
  read = scopegate('dio');
  expect_equal({class(read), size(read)}, {'logical', [1 16]}, 'the read-back''s class and size');
  expect_equal(find(read) - 1, high, sprintf('the pins high after dio case %d', k));
end
scopegate('dio', 0, 1);
scopegate('dio', 3, 1);
listing = strsplit(strtrim(evalc('scopegate(''dio'')')), "\n");
expect_equal(numel(listing), 16, 'one listing line per pin');
expect_equal(listing([1 2 4 10]), {'DIO  0  dio      1', 'DIO  1  dio      0', ...
             'DIO  3  dio      1', 'DIO  9  input    1'}, 'listing lines');
scopegate('dio', 0:3, 'z');
dwfsim('dwire');
expect_equal(scopegate('dio'), false(1, 16), 'every pin released and unwired');
refusals = {@() scopegate('dio', 16, 1), 'Value:error', error_text('Value', ...
              'Pins must be a vector of whole numbers from 0 to 15 (DIO 0 to DIO 15)', 1107);
            @() scopegate('dio', [5 2 5], 1), 'Value:error', error_text('Value', ...
              'Pins must be distinct: DIO 5 is given twice', 1109);
            @() scopegate('dio', [1 2], [1 0 1]), 'Value:error', error_text('Value', ...
              'Levels must be one value for all pins or one per pin (2)', 1113);
            @() scopegate('capture', [0 7 7]), 'Value:error', error_text('Value', ...
              'Pins must be distinct: DIO 7 is given twice', 1279)};
for k = 1:rows(refusals)
  expect_error(refusals{k, :});
end

% logic and capture: the rate the clock divides into, the uint16 column and the pins' columns.
expect_equal(scopegate('logic', 1000, 3e6), 1e8 / 33, 'the rate set for 3 MHz');
rate = scopegate('logic', 4096, 1e6);
expect_equal(rate, 1e6, 'the rate set for 1 MHz');
scopegate('dio', [1 4], 1);
[d, lost] = scopegate('capture');
expect_equal({class(d), size(d), unique(d)}, {'uint16', [4096 1], uint16(2^1 + 2^4)}, ...
             'the uint16 capture of DIO 1 and DIO 4 high');
expect_equal({class(lost), size(lost), any(lost)}, {'logical', [4096 1], false}, ...
             'no sample lost in one piece');
x = scopegate('capture', [4 0 1]);
expect_equal({class(x), size(x), unique(x, 'rows')}, {'double', [4096 3], [1 0 1]}, ...
             'the pins'' columns in the order given');
scopegate('dio', [1 4], 'z');

% An outside 1 kHz clock at 25 % duty on DIO 7, measured; triggered on its rising edge, the
% trigger sits at sample floor(n/2)+1.
dwfsim('dsignal', 7, 'clock', 1e3, 25);
[frequency, duty] = clock_of(scopegate('capture', 7), rate);
expect_near(frequency, 1e3, 1, 'the outside clock''s frequency');
expect_near(duty, 25, 0.5, 'the outside clock''s duty');
scopegate('logic', 4096, 1e6, 7, 'rising');
line = scopegate('capture', 7);
expect_equal(line(2047:2050)', [0 0 1 1], 'the rising edge at the trigger''s sample 2049');
dwfsim('dsignal');

% Armed, then a dio step on the trigger pin: the capture shows it, low before and high after.
scopegate('logic', 1000, 1e6, 5, 'rising');
scopegate('capture', 'arm');
scopegate('dio', 5, 1);
step = scopegate('capture', 5);
expect_equal([step(1), step(end), sum(diff(step) ~= 0)], [0 1 1], ...
             'the armed capture sees the dio step');
scopegate('dio', 5, 'z');

% pattern: the frequency played, as the logic analyzer measures it.
expect_equal(scopegate('pattern', 2, 'clock', 3e6), 1e8 / 33, 'the clock played for 3 MHz');
lastwarn('');
scopegate('pattern', 2, 'clock', 3e6);
[message, id] = lastwarn();
expect_equal({id, message}, {'Function:Warning:PatternFrequency', ...
             'scopegate: The pattern plays 3.0303 MHz, not the 3 MHz asked'}, 'the warning without f');
f = scopegate('pattern', 2, 'clock', 1e4);
expect_equal(f, 1e4, 'a clock the 100 MHz divides exactly');
scopegate('logic', 4096, 1e6);
[frequency, duty] = clock_of(scopegate('capture', 2), rate);
expect_near(frequency, 1e4, 1, 'the pattern''s clock measured');
expect_near(duty, 50, 0.5, 'the pattern''s duty measured');
expect_error(@() scopegate('dio', [1 2], 1), 'Function:error', error_text('Function', ...
             'DIO 2 plays a pattern: end it with scopegate(''pattern'', 2, ''off'') first', 1125));

% Custom bits at 1 kbit/s on DIO 6, triggered on their only rising edge (the 0 to 1 wrap):
% from the trigger's sample 2049 the bits read 1 1 1 0 again and again, each for 1000 samples
% at 1 MHz.
expect_equal(scopegate('pattern', 6, 'custom', logical([1 0 1 1]), 1e3), 1e3, 'the bits'' rate');
scopegate('logic', 4096, 1e6, 6, 'rising');
fromRise = [1 1 1 0];
expected = fromRise(mod(floor(((1:4096)' - 2049) / 1000), 4) + 1)';
expect_equal(scopegate('capture', 6), expected, 'the bits, sample by sample');

% 'off' for one pin and for all: each pin goes back to its dio state.
scopegate('dio', 3, 1);
scopegate('pattern', 3, 'clock', 1e3);
scopegate('pattern', 6, 'off');
listing = strsplit(strtrim(evalc('scopegate(''dio'')')), "\n");
expect_equal(regexprep(listing([3 4 7]), ' +[01]$', ''), {'DIO  2  pattern', ...
             'DIO  3  pattern', 'DIO  6  input'}, 'the drivers after one pin''s off');
scopegate('pattern', 'off');
listing = strsplit(strtrim(evalc('scopegate(''dio'')')), "\n");
expect_equal(listing([3 4]), {'DIO  2  input    0', 'DIO  3  dio      1'}, ...
             'every pattern off: DIO 3 at its dio level again');
scopegate('dio', 3, 'z');

% configure's 'pattern' trigger: refused with no pattern; with one, in stops the patterns, arms
% the scope and then starts them.
scopegate('configure', 1000, 1e6, 2.5, 'decimate', 'pattern');
expect_error(@() scopegate('in', 1), 'Function:error', error_text('Function', ...
             ['The trigger ''pattern'' needs a pattern: set one with ' ...
              'scopegate(''pattern'', pin, ...) first'], 1391));
scopegate('pattern', 0, 'clock', 1e4);
dwfsim('clearlog');
x = scopegate('in', 1);
expect_equal(size(x), [1000 1], 'the samples of in triggered by the pattern');
log = dwfsim('log');
at = @(call) find(strncmp(log, call, numel(call)));
stop = at('FDwfDigitalOutConfigure(1, 0)');
arm = at('FDwfAnalogInConfigure(1, 0, 1)');
play = at('FDwfDigitalOutConfigure(1, 1)');
expect_equal([numel(stop), numel(arm), numel(play)], [1 1 1], 'one stop, arm and start each');
expect_equal(stop < arm && arm < play, true, 'stop, arm, then start the patterns');
scopegate('pattern', 'off');
