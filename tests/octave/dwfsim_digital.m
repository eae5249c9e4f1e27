% The dwfsim MEX's digital words in Octave: jumpers and outside signals reach the pins that
% dwfsim('state') shows, a loop of jumpers and bad usage are refused with their texts, and
% reset takes the outside world away. Any failure raises an error.
function dwfsim_digital()
  dwfsim('reset');
  d = dwfsim('state').digital;
  check_equal(d.levels, false(1, 16), 'every pin undriven reads 0');
  check_equal(d.driver{1}, 'input', 'pin 0 is an input');
  check_equal(d.jumperFrom, -ones(1, 16), 'no jumpers');
  check_equal(size(d.pattern), [1 16], 'one pattern channel per pin');
  check_equal(d.logic.maxBuffer, 4096, 'the logic analyzer buffer of the default configuration');
  check_equal(d.logic.triggerPosition, 2048, 'the trigger in the middle by default');

  % An outside signal rises now: its pin is high, and so is a pin jumpered from it.
  dwfsim('dsignal', 2, 'clock', 1e3, 25);
  dwfsim('dwire', 2, 9);
  dwfsim('dwire', 9, 12);
  d = dwfsim('state').digital;
  check_equal(d.signalFrequency(3), 1e3, 'signal frequency');
  check_equal(d.signalDuty(3), 25, 'signal duty');
  check_equal(find(d.levels) - 1, [2 9 12], 'the signal and the pins wired from it');
  check_equal(d.jumperFrom([10 13]), [2 9], 'jumper sources');

  expect_usage({'dwire', 12, 2}, ['dwfsim(''dwire'', from, to): that jumper would close a ' ...
                'loop of jumpers; a pin cannot see its own drivers through other pins.']);
  % A wire both ways replaces the jumpers to both pins, and closes the loop of its two.
  dwfsim('dwire', 12, 2, 'both');
  d = dwfsim('state').digital;
  check_equal(d.jumperFrom([3 10 13]), [12 2 2], 'a wire both ways');
  check_equal(find(d.levels) - 1, [2 9 12], 'the signal through the wire both ways');
  wiring = 'dwfsim(''dwire'', from, to): from and to are two different pins from 0 to 15; ';
  wiring = [wiring 'dwfsim(''dwire'', a, b, ''both'') wires two pins both ways; ' ...
            'dwfsim(''dwire'') removes every jumper.'];
  expect_usage({'dwire', 3, 3}, wiring);
  expect_usage({'dwire', 3, 16}, wiring);
  expect_usage({'dwire', 3}, wiring);
  expect_usage({'dwire', 3, 4, 'twice'}, wiring);
  expect_usage({'dwire', 3, 3, 'both'}, wiring);
  signal = ['dwfsim(''dsignal'', pin, ''clock'', frequency, duty): pin 0 to 15, frequency ' ...
            'in Hz above 0 and up to 50e6, duty in percent above 0 and below 100; ' ...
            'dwfsim(''dsignal'', pin, ''off'') removes it, dwfsim(''dsignal'') removes every one.'];
  bad = {{'dsignal', 2, 'clock', 0, 50}, {'dsignal', 2, 'clock', 1e3, 100}, ...
         {'dsignal', 16, 'clock', 1e3, 50}, {'dsignal', 2, 'sine', 1e3, 50}, ...
         {'dsignal', 2, 'clock', 1e8, 50}, {'dsignal', 2}};
  for k = 1:numel(bad)
    expect_usage(bad{k}, signal);
  end

  dwfsim('dsignal', 2, 'off');
  check_equal(any(dwfsim('state').digital.levels), false, 'signal off');
  dwfsim('dsignal', 5, 'clock', 10, 50);
  dwfsim('dsignal');
  check_equal(dwfsim('state').digital.signalFrequency, zeros(1, 16), 'every signal off');
  dwfsim('dwire');
  check_equal(dwfsim('state').digital.jumperFrom, -ones(1, 16), 'every jumper removed');
  dwfsim('dwire', 0, 1);
  dwfsim('reset');
  check_equal(dwfsim('state').digital.jumperFrom, -ones(1, 16), 'reset removes jumpers');

  % The pins' faults by name: a stuck pin reads its level, until reset; bad values are refused.
  dwfsim('fault', 'stuckhigh', 2^3 + 2^14);
  check_equal(find(dwfsim('state').digital.levels) - 1, [3 14], 'pins stuck high');
  dwfsim('reset');
  check_equal(any(dwfsim('state').digital.levels), false, 'reset frees stuck pins');
  faults = ['dwfsim(''fault'', name, value): ''triggeredge'' 0 or 1, ''autotimeout'', ' ...
            '''generatorfrequency'', ''patternfrequency'' or ''acquisitiontime'' a factor ' ...
            'above 0 (1: sound), ''burstoffset'' a whole number of samples (0: sound), ' ...
            '''stucklow'' or ''stuckhigh'' a mask of DIO pins, bit k DIO k (0: sound).'];
  bad = {{'fault', 'stucklow', 2^16}, {'fault', 'stuckhigh', 0.5}, ...
         {'fault', 'patternfrequency', 0}, {'fault', 'stuckpin', 1}};
  for k = 1:numel(bad)
    expect_usage(bad{k}, faults);
  end
end

function expect_usage(args, message)
  raised = '';
  text = '';
  try
    dwfsim(args{:});
  catch err
    raised = err.identifier;
    text = err.message;
  end
  check_equal(raised, 'dwfsim:usage', sprintf('usage of %s', args{1}));
  check_equal(text, ['dwfsim: ' message], sprintf('message of %s', args{1}));
end

function check_equal(actual, expected, what)
  if ~isequal(actual, expected)
    error('dwfsim_digital:failed', '%s: got %s, expected %s', what, mat2str(actual), ...
          mat2str(expected));
  end
end
