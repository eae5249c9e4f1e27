% scopegate_selftest against the simulated instrument, whose inputs are wired to its outputs:
% every check passes and the report and the picture are written; a second run into the same
% folder moves the first aside; a fault on input 1, a slow link, corruption and a failing
% library call fail exactly the checks they touch; a failing library version keeps
% scopegate's own; without an instrument the first check fails and the rest are skipped. Each
% run leaves the outputs at 0 V. Without 'jumpers' one line says the digital checks were
% skipped; with it and the jumpers in they pass and leave every pin released; an option it
% does not know is refused before anything is driven. (The faults each check must catch are in
% test_selftest_fault_table.m.)
dwfsim('reset');
names = {'open and aio', 'USB voltage', 'DC input 1 (2+), 2.5 V range', ...
         'DC input 2 (1+), 2.5 V range', 'DC input 1 (2+), 25 V range', ...
         'DC input 2 (1+), 25 V range', 'noise, 2.5 V range', 'noise, 25 V range', ...
         'level holds', 'single mode at 1 kHz', 'single mode at 1 MHz', ...
         'single mode at 30 MHz', 'single mode at 100 MHz', 'bandwidth', 'record mode', ...
         'streaming limit', ...
         'trigger rising, input 1 (2+)', 'trigger falling, input 2 (1+)', 'trigger timeout', ...
         'sine on output 1', 'sine on output 2', 'trigger by out1', 'digital pins'};

function expect_outputs_at_zero(what)
  state = dwfsim('state');
  expect_equal([state.output.level], [0, 0], [what ': both outputs at 0 V']);
end

function expect_statuses(r, names, failing, what)
  expect_equal({r.name}, names, [what ': the checks, in order']);
  expected = repmat({'pass'}, size(names));
  expected(strcmp(names, 'digital pins')) = {'skip'};
  expected(ismember(names, failing)) = {'fail'};
  expect_equal({r.status}, expected, [what ': pass and fail']);
end

function expect_contains(text, part, what)
  if isempty(strfind(text, part))
    error('test:mismatch', '%s: "%s" not found in:\n%s', what, part, text);
  end
end

function check = named(r, name)
  check = r(strcmp({r.name}, name));
end

% The loopback as built: every check passes; the report names the versions, and the picture is
% a PNG.
folder = tempname();
started = tic;
r = scopegate_selftest(folder);
expect_statuses(r, names, {}, 'loopback');
expect_equal(fieldnames(r)', {'name', 'status', 'detail'}, 'fields of the results');
expect_outputs_at_zero('loopback');
expect_contains(named(r, 'streaming limit').detail, ...
                '2 MHz streams both inputs cleanly; lost samples (', ...
                'streaming limit at the default link');
expect_contains(named(r, 'streaming limit').detail, 'NaN) at 5 MHz', ...
                'the first rate that loses samples');
expect_contains(r(3).detail, ['input 1 (2+) from output 1 (W2), means of 1000 samples: ' ...
                              '2.000 V for 2.00 V (+-40.6 mV)'], 'the DC detail');
expect_contains(r(3).detail, '2 steps of 0.305 mV (14 bits over 5 V)', 'the tolerance''s reason');
expect_contains(named(r, 'noise, 2.5 V range').detail, ...
                'allowed 2.0 mV RMS (the noise assumed for the 2.5 V range)', 'the noise limit');
expect_contains(named(r, 'trigger rising, input 1 (2+)').detail, ...
                'rising through 0.50 V on input 1 (2+) (a 100 Hz triangle ', ...
                'the trigger that fires');
expect_contains(named(r, 'trigger rising, input 1 (2+)').detail, ...
                '): sample 1001 of 2000 reads 0.50', 'the trigger''s sample at its level');
expect_contains(named(r, 'trigger timeout').detail, 'ended after 10.0', ...
                'the auto-timeout in the instrument''s time');
[moduleVersion, libraryVersion] = scopegate('version');
report = fileread(fullfile(folder, 'scopegate_selftest_report.txt'));
expect_contains(report, ['scopegate:          ' moduleVersion], 'the module''s version');
expect_contains(report, ['instrument library: ' libraryVersion], 'the library''s version');
expect_contains(report, ['host:               GNU Octave ' OCTAVE_VERSION], 'the host');
expect_contains(report, sprintf(['\ninstrument:         Analog Discovery 2, serial ' ...
                                 'SN:210321A01E01, the library''s default configuration\n']), ...
                'the instrument held');
expect_contains(report, sprintf('\nlevel holds                    pass   '), 'a row of the table');
expect_contains(report, '22 passed, 0 failed, 1 skipped', 'the counts');
expect_equal(named(r, 'digital pins').detail, ['no jumpers from DIO 0-7 to DIO 8-15 asked ' ...
             'for: wire DIO k to DIO k+8 and give ''jumpers'' (scopegate_selftest(folder, ' ...
             '''jumpers'')) for the digital checks'], 'the digital checks, not asked for');
expect_equal(dwfsim('state').digital.driver, repmat({'input'}, 1, 16), ...
             'the digital checks not asked for: no pin driven');
expect_equal(isempty(strfind(report, 'earlier run')), true, 'a first run moves nothing aside');
picture = fopen(fullfile(folder, 'scopegate_selftest_traces.png'), 'r');
magic = fread(picture, 8, 'uint8')';
fclose(picture);
expect_equal(magic, [137 80 78 71 13 10 26 10], 'the traces are a PNG');
printf('loopback run took %.1f s\n', toc(started));

% A second run into the same folder: the first run's two files move, whole, into a subfolder
% named by the first run's date and time, which the new report names; the folder holds one run.
firstDate = regexp(report, 'date: +(\S+) (\d\d):(\d\d):(\d\d)', 'tokens', 'once');
earlier = fullfile(folder, sprintf('run_%s_%s-%s-%s', firstDate{:}));
dwfsim('signal', 1, 'dc', 0.5, 0, 0);
scopegate_selftest(folder);
dwfsim('signal', 1, 'none', 0, 0, 0);
listing = dir(folder);
expect_equal(sort({listing(~ismember({listing.name}, {'.', '..'})).name}), ...
             sort({'scopegate_selftest_report.txt', 'scopegate_selftest_traces.png', ...
                   ['run_' sprintf('%s_%s-%s-%s', firstDate{:})]}), 'the folder after two runs');
expect_equal(fileread(fullfile(earlier, 'scopegate_selftest_report.txt')), report, ...
             'the first report, moved aside unchanged');
expect_equal(exist(fullfile(earlier, 'scopegate_selftest_traces.png'), 'file'), 2, ...
             'the first picture, moved beside it');
second = fileread(fullfile(folder, 'scopegate_selftest_report.txt'));
expect_contains(second, ['earlier run:        moved to ' earlier], 'the new report names it');
expect_contains(second, sprintf('\nDC input 1 (2+), 2.5 V range   fail'), 'the new report''s rows');
confirm_recursive_rmdir(false, 'local');
rmdir(folder, 's');

% With the jumpers in, both ways, and asked for: the digital checks pass, in place of the line
% that says they were skipped, and leave every pin released, a 'dio' output the user had set
% among them. The call log shows what they drove.
for pin = 0:7
  dwfsim('dwire', pin, pin + 8, 'both');
end
scopegate('dio', 5, 1);
dwfsim('clearlog');
evalc('r = scopegate_selftest('''', ''jumpers'');');
digital = {'DIO 0-7 drive DIO 8-15', 'DIO 8-15 drive DIO 0-7', 'clock from DIO 0 on DIO 8'};
expect_statuses(r, [names(1:end - 1), digital], {}, 'with the jumpers');
expect_contains(named(r, 'DIO 8-15 drive DIO 0-7').detail, ['18 patterns on DIO 8-15 with ' ...
                '''dio'' (all low, all high, each pin alone high and alone low): DIO 0-7 ' ...
                'read every one as driven'], 'the levels the other way round');
expect_contains(named(r, 'clock from DIO 0 on DIO 8').detail, ['a 1 MHz clock, 25 % high, ' ...
                'from the pattern generator on DIO 0 (it plays 1000000 Hz), captured in 500 ' ...
                'samples at 100 MHz: DIO 8 1000.00 kHz and 25.0 % high, DIO 0 itself 1000.00 ' ...
                'kHz and 25.0 % high'], 'the clock as measured');
state = dwfsim('state');
expect_equal(state.digital.driver, repmat({'input'}, 1, 16), 'with the jumpers: pins released');
expect_equal(state.digital.patternState, 0, 'with the jumpers: the pattern generator stopped');
calls = dwfsim('log');
expect_equal(any(strcmp(calls, 'FDwfDigitalOutCounterSet(1, 0, 75, 25)')), true, ...
             'with the jumpers: the clock''s counts, 75 low and 25 high');

% A library call failing in the middle of each way: the check fails with the error, and the
% pins are released all the same, the clock's pattern stopped.
dwfsim('fail', 'FDwfDigitalIOOutputSet', 5, 1, 'Injected.');
dwfsim('fail', 'FDwfDigitalInConfigure', 1, 1, 'Injected.');
evalc('r = scopegate_selftest('''', ''jumpers'');');
expect_statuses(r, [names(1:end - 1), digital], digital([1, 3]), 'failing digital calls');
expect_equal(named(r, 'clock from DIO 0 on DIO 8').detail, ['error API:error: scopegate: ' ...
             'API error 1: Injected. | Position: 1283'], 'failing digital calls: the clock''s');
state = dwfsim('state');
expect_equal(state.digital.driver, repmat({'input'}, 1, 16), ...
             'failing digital calls: pins released');
dwfsim('dwire');

% An option the self-test does not know: refused before anything is driven.
dwfsim('clearlog');
try
  scopegate_selftest('', 'jumper');
  error('test:mismatch', 'an unknown option was taken');
catch failure
  expect_equal({failure.identifier, failure.message}, {'scopegate_selftest:option', ...
               ['scopegate_selftest: option 1 is not ''interactive'' or ''jumpers''; ' ...
                'nothing was driven.']}, 'an unknown option');
end
expect_equal(dwfsim('log'), cell(0, 1), 'an unknown option: no library call');

% The self-test's help shows the wiring with the connector labels.
expect_contains(evalc('help scopegate_selftest'), ...
                'output 1 (W2)  ------------>  input 1 (2+)', ...
                'the wiring in the self-test''s help');

% Input 1 sees 0.5 V more than output 1 gives: every check that reads input 1 against a level
% fails, the rest pass. A link of 300000 samples a second streams 200 kHz, not 500 kHz. The
% USB monitor reads 4.2 V, also when asked again.
dwfsim('signal', 1, 'dc', 0.5, 0, 0);
dwfsim('bandwidth', 3e5);
dwfsim('reading', 2, 0, 4.2);
r = scopegate_selftest();
expect_statuses(r, names, {'USB voltage', 'DC input 1 (2+), 2.5 V range', ...
                           'DC input 1 (2+), 25 V range', 'level holds', ...
                           'single mode at 1 kHz', 'single mode at 1 MHz', ...
                           'single mode at 30 MHz', 'single mode at 100 MHz', 'record mode', ...
                           'trigger by out1'}, ...
                'input 1 off by 0.5 V');
expect_contains(r(3).detail, '2.500 V for 2.00 V (+-40.6 mV)', 'the offset input''s detail');
expect_contains(named(r, 'streaming limit').detail, ...
                '200 kHz streams both inputs cleanly; lost samples (', ...
                'streaming limit at 300000 samples a second');
expect_contains(named(r, 'streaming limit').detail, 'NaN) at 500 kHz', ...
                'the first rate that loses samples, slow link');
expect_equal(r(2).detail, '4.200 V, read again after 1.5 s; expected 4.40 V to 5.25 V', ...
             'the USB voltage out of range');
expect_outputs_at_zero('input 1 off');
dwfsim('signal', 1, 'none', 0, 0, 0);
dwfsim('reading', 2, 0, 5.0);

% A link too slow for 10 kHz, the first record fetch corrupted, and the library refusing the
% third acquisition: the checks report it in their lines and the run goes on.
dwfsim('bandwidth', 5e3);
dwfsim('corrupt', 1);
dwfsim('fail', 'FDwfAnalogInConfigure', 3, 1, 'Injected.');
r = scopegate_selftest();
expect_statuses(r, names, {'DC input 1 (2+), 2.5 V range', 'DC input 2 (1+), 2.5 V range', ...
                           'record mode', 'streaming limit'}, 'slow link, corruption, a fault');
expect_contains(r(3).detail, 'error API:error: scopegate: API error 1: Injected. | Position: 354', ...
                'the failing call');
expect_contains(named(r, 'record mode').detail, 'NaN) and may have corrupted samples', ...
                'lost and corrupted in record mode');
expect_contains(named(r, 'streaming limit').detail, 'no rate streams cleanly: lost samples (', ...
                'nothing streams');
expect_contains(named(r, 'streaming limit').detail, 'NaN) at 100 kHz', ...
                'the lowest rate already loses samples');
expect_outputs_at_zero('slow link');
dwfsim('bandwidth', 4e6);

% The library's version call fails: the report still names scopegate's own version, and says
% why the library's is unknown.
dwfsim('fail', 'FDwfGetVersion', 1, 1, 'Injected.');
folder = tempname();
evalc('scopegate_selftest(folder);');
report = fileread(fullfile(folder, 'scopegate_selftest_report.txt'));
expect_contains(report, ['scopegate:          ' moduleVersion sprintf('\n')], ...
                'scopegate''s version, the library''s failing');
expect_contains(report, ['instrument library: unknown (scopegate: API error 1: Injected. | ' ...
                         'Position: 107'], 'why the library''s version is unknown');
rmdir(folder, 's');

% Without an instrument.
dwfsim('devices', 0);
r = scopegate_selftest();
expect_equal({r.name}, names, 'no instrument: the checks');
expect_equal({r.status}, [{'fail'}, repmat({'skip'}, 1, numel(names) - 1)], ...
             'no instrument: the first fails, the rest are skipped');
expect_contains(r(1).detail, ...
                'error API:error: scopegate: API error 1: The instrument SN:210321A01E01 is not attached. Attached: none. | Position: 290', ...
                'no instrument: why');
expect_equal(r(2).detail, 'the instrument did not open', 'no instrument: a skipped check');
dwfsim('devices', 1);
