% The faults scopegate_selftest must not let pass, one row each: what is wrong, how the
% simulated instrument (or the user's own warning settings) is made so, the checks that must
% fail, and what the first of them must say (a regular expression). A sound instrument must
% pass every check, also with its converter's noise and with the user's warnings switched off
% or made errors, and in every device configuration the common model lists. Every run has the
% jumpers from DIO 0-7 to DIO 8-15 in (wires both ways) and asks for the digital checks. After
% every run the user's warning settings and lastwarn are as they were, the outputs at 0 V and
% every digital pin released (but after an unplug, where nothing answers). Started while a
% stream runs, it refuses before it drives anything.
lost = 'Function:Warning:SamplesLost';
corrupted = 'Function:Warning:SamplesCorrupted';
triggers = {'trigger rising, input 1 (2+)', 'trigger falling, input 2 (1+)'};
digital = {'DIO 0-7 drive DIO 8-15', 'DIO 8-15 drive DIO 0-7', 'clock from DIO 0 on DIO 8'};
rows = {
  % what is wrong                          how                                                      must fail                                                     first says
  'nothing: the converter''s 0.5 mV noise', {@() dwfsim('noise', 0.5e-3)},                          {},                                                           ''
  'nothing: lost made an error',          {@() warning('error', lost)},                             {},                                                           ''
  'nothing: both warnings off',           {@() warning('off', lost), @() warning('off', corrupted)}, {},                                                          ''
  '0.3 V RMS of noise',                   {@() dwfsim('noise', 0.3)},                               {'noise, 2.5 V range', 'noise, 25 V range'},                 'input 1 \(2\+\) [23]\d\d\.\d\d mV'
  '10 mV RMS of noise',                   {@() dwfsim('noise', 0.01)},                              {'noise, 2.5 V range'},                                       '\(2\+\) (9|10|11)\.\d\d mV at 1\.00 V, input 2 \(1\+\) (9|10|11)\.\d\d mV'
  'input 1 reads 50 mV high',             {@() dwfsim('signal', 1, 'dc', 0.05, 0, 0)},              {'DC input 1 (2+), 2.5 V range'},                             '0\.050 V for 0\.00 V'
  'input 1 gain 5 % high',                {@() dwfsim('gain', 1, 1.05)},                            {'DC input 1 (2+), 2.5 V range', 'DC input 1 (2+), 25 V range'}, '2\.100 V for 2\.00 V'
  'input 2 gain 5 % low',                 {@() dwfsim('gain', 0, 0.95)},                            {'DC input 2 (1+), 2.5 V range', 'level holds'},              '0\.950 V for 1\.00 V'
  'lost samples: a slow link',            {@() dwfsim('bandwidth', 5e3)},                           {'record mode', 'streaming limit'},                           'the acquisition lost samples \(\d+ NaN\)'
  'corrupted samples, warning off',       {@() dwfsim('corrupt', 1), @() warning('off', corrupted)}, {'record mode'},                                             'may have corrupted samples'
  'corrupted samples, warning an error',  {@() dwfsim('corrupt', 1), @() warning('error', corrupted)}, {'record mode'},                                           'may have corrupted samples'
  'trigger fires 20 samples late',        {@() dwfsim('triggerfault', 20, 0)},                      triggers,                                                     'sample 1001 of 2000 reads 0\.6[1-3]\d V'
  'trigger fires 0.2 V off its level',    {@() dwfsim('triggerfault', 0, 0.2)},                     triggers,                                                     'sample 1001 of 2000 reads 0\.70\d V'
  'inputs limited to 100 kHz',            {@() dwfsim('wire', 1, 1, 1e5), @() dwfsim('wire', 2, 2, 1e5)}, {'bandwidth'},                                          'reads 0\.100 V on input 1 \(2\+\) and 0\.100 V on input 2 .*published bandwidths: 30 MHz scope, 12 MHz generator'
  '20 mV of 50 Hz hum on input 1',        {@() dwfsim('signal', 1, 'sine', 0.02, 50, 0)},           {'noise, 2.5 V range'},                                       'over 100 ms, whole periods of 50 Hz and 60 Hz mains hum, not averaged: input 1 \(2\+\) 14\.1\d mV'
  '20 mV of 60 Hz hum on input 2',        {@() dwfsim('signal', 0, 'sine', 0.02, 60, 0)},           {'noise, 2.5 V range'},                                       'input 2 \(1\+\) 14\.1\d mV'
  'trigger fires on the other edge',      {@() dwfsim('fault', 'triggeredge', 1)},                  triggers,                                                     'the wave going the other way there'
  'auto-timeout after 2 s',               {@() dwfsim('fault', 'autotimeout', 0.2)},                {'trigger timeout'},                                          'ended after 2\.0\d s'
  'burst 10 samples off the trigger',     {@() dwfsim('fault', 'burstoffset', 10)},                 {'trigger by out1'},                                          'first sample at sample 991, the trigger''s sample 1001'
  'generator 1 % fast',                   {@() dwfsim('fault', 'generatorfrequency', 1.01)},        {'sine on output 1', 'sine on output 2'},                     'reads 1010\.00 Hz'
  'acquisition ends early',               {@() dwfsim('fault', 'acquisitiontime', 0.5)},            {'single mode at 1 kHz'},                                     'in 0\.50 s for 1\.00 s of samples'
  'acquisition runs slow',                {@() dwfsim('fault', 'acquisitiontime', 3)},              {'single mode at 1 kHz'},                                     'in 3\.00 s for 1\.00 s of samples'
  'DIO 11 stuck low',                     {@() dwfsim('fault', 'stucklow', 2^11)},                  {'DIO 0-7 drive DIO 8-15'},                                   'DIO 11 reads 0 in every pattern, not the levels of DIO 3 \(a stuck pin'
  'DIO 4 stuck high',                     {@() dwfsim('fault', 'stuckhigh', 2^4)},                  {'DIO 8-15 drive DIO 0-7'},                                   ': DIO 4 reads 1 in every pattern, not the levels of DIO 12 \(a stuck pin, or no jumper\)$'
  'jumpers of DIO 1 and 2 crossed',       {@() dwfsim('dwire', 1, 10, 'both'), @() dwfsim('dwire', 2, 9, 'both')}, {'DIO 0-7 drive DIO 8-15', 'DIO 8-15 drive DIO 0-7'}, 'DIO 9 reads the levels of DIO 2, not of DIO 1 \(jumpers swapped\?\); DIO 10 reads the levels of DIO 1, not of DIO 2'
  'no jumpers in',                        {@() dwfsim('dwire')},                                    digital,                                                      'DIO 8-15 read 0 in every pattern; are the jumpers in\?'
  'pattern generator 1 % fast',           {@() dwfsim('fault', 'patternfrequency', 1.01)},          {'clock from DIO 0 on DIO 8'},                                'DIO 8 1010\.10 kHz and 24\.2 % high, DIO 0 itself 1010\.10 kHz'
  'DIO 8 stuck low, under the clock',     {@() dwfsim('fault', 'stucklow', 2^8)},                   {'DIO 0-7 drive DIO 8-15', 'clock from DIO 0 on DIO 8'},      'DIO 8 reads 0 in every pattern'
  % The sound instrument in each configuration the common model lists; the last, with its
  % 512-sample scope buffer, takes fewer samples in every check.
  'nothing: configuration 1',             {@() open_configuration(1)},                              {},                                                           ''
  'nothing: configuration 2',             {@() open_configuration(2)},                              {},                                                           ''
  'nothing: configuration 3',             {@() open_configuration(3)},                              {},                                                           ''
  'unplugged part-way',                   {@() open_configuration(0), @() dwfsim('unplugafter', 'FDwfAnalogInStatus', 200)}, [{'single mode at 1 kHz', 'record mode'}, triggers], '^error API:error: '
};

% Every control the rows use, back to the sound instrument's value. Resetting the simulator
% instead would make each run open the instrument anew, with its seconds of settling.
function sound_instrument()
  dwfsim('noise', 0);
  dwfsim('signal', 1, 'none');
  dwfsim('gain', 0, 1);
  dwfsim('gain', 1, 1);
  dwfsim('bandwidth', 4e6);
  dwfsim('corrupt', 0);
  dwfsim('triggerfault', 0, 0);
  dwfsim('wire', 1, 1, Inf);
  dwfsim('wire', 2, 2, Inf);
  dwfsim('signal', 0, 'none');
  dwfsim('fault', 'triggeredge', 0);
  dwfsim('fault', 'autotimeout', 1);
  dwfsim('fault', 'burstoffset', 0);
  dwfsim('fault', 'generatorfrequency', 1);
  dwfsim('fault', 'acquisitiontime', 1);
  dwfsim('fault', 'patternfrequency', 1);
  dwfsim('fault', 'stucklow', 0);
  dwfsim('fault', 'stuckhigh', 0);
  dwfsim('dwire');
  for pin = 0:7
    dwfsim('dwire', pin, pin + 8, 'both');
  end
end

function open_configuration(k)
  devices = scopegate('devices');
  scopegate('open', devices(1).serial, k);
end

function first = first_line(text)
  lines = strsplit(text, "\n");
  first = lines{1};
end

dwfsim('reset');
for row = 1:size(rows, 1)
  [what, how, mustFail, firstSays] = rows{row, :};
  sound_instrument();
  warning('on', lost);
  warning('on', corrupted);
  lastwarn('the user''s last warning', 'User:last');
  cellfun(@(step) step(), how);
  before = [warning('query', lost), warning('query', corrupted)];
  started = tic;
  evalc('r = scopegate_selftest('''', ''jumpers'');');
  failed = {r(strcmp({r.status}, 'fail')).name};
  if isempty(mustFail)
    expect_equal(strjoin(failed, ', '), '', [what ': the failing checks of a sound instrument']);
  else
    missed = mustFail(~ismember(mustFail, failed));
    if ~isempty(missed)
      error('test:mismatch', '%s: passed by %s; failing: %s', what, strjoin(missed, ', '), ...
            strjoin(failed, ', '));
    end
    detail = r(strcmp({r.name}, mustFail{1})).detail;
    if isempty(regexp(detail, firstSays, 'once'))
      error('test:mismatch', '%s: "%s" says "%s", not "%s"', what, mustFail{1}, detail, firstSays);
    end
  end
  expect_equal([warning('query', lost), warning('query', corrupted)], before, ...
               [what ': the user''s warning settings']);
  [message, identifier] = lastwarn();
  expect_equal({message, identifier}, {'the user''s last warning', 'User:last'}, ...
               [what ': lastwarn']);
  if ~strcmp(what, 'unplugged part-way')
    state = dwfsim('state');
    expect_equal([state.output.level], [0, 0], [what ': both outputs at 0 V']);
    expect_equal(state.digital.driver, repmat({'input'}, 1, 16), [what ': every pin released']);
  end
  if strcmp(what, 'nothing: configuration 3')
    % The checks take at most its 512 samples in one piece.
    expect_equal(isempty(strfind(r(strcmp({r.name}, 'trigger by out1')).detail, ...
                                 'the trigger''s sample 257')), false, [what ': trigger by out1']);
  end
  printf('%-40s %4.1f s  %s\n', what, toc(started), strjoin(failed, ', '));
end

% Started while the user's stream runs: refused once, before anything is driven; the stream
% runs on.
dwfsim('plug');
scopegate('configure', 1000, 1e5, 2.5, 'average');
scopegate('out', 1, 0.25);
scopegate('start', 1);
dwfsim('clearlog');
try
  evalc('scopegate_selftest();');
  error('test:mismatch', 'the self-test ran under a stream');
catch failure
  expect_equal(failure.identifier, 'scopegate_selftest:streamRunning', 'under a stream');
  expect_equal(first_line(failure.message), ['scopegate_selftest: a stream is running ' ...
               '(scopegate(''start'', ...)); nothing was driven. Stop it first with ' ...
               'scopegate(''stop''), then run the self-test again.'], 'under a stream: the message');
end
driven = dwfsim('log');
driven = driven(strncmp(driven, 'FDwfAnalogOut', 13) | strncmp(driven, 'FDwfAnalogInConfigure', 21));
expect_equal(driven, cell(0, 1), 'under a stream: no output or acquisition call');
state = dwfsim('state');
expect_equal(state.output(2).level, 0.25, 'under a stream: output 1 as the user set it');
pause(0.05);
expect_equal(numel(scopegate('read')) > 0, true, 'under a stream: the stream runs on');
scopegate('stop');
warning('on', lost);
warning('on', corrupted);
dwfsim('reset');
