% The dwfsim MEX in Octave: each command reaches the simulated instrument, the state struct
% has its documented shape, and bad usage raises dwfsim:usage. Any failure raises an error.
% Run as: addpath('<build>/lib'); dwfsim_basics

function dwfsim_basics()
  dwfsim('reset');
  s = dwfsim('state');
  check_equal(s.attachedDevices, 1, 'one device after reset');
  check_equal(s.openHandle, 0, 'nothing open after reset');
  check_equal(size(s.inputEnabled), [1 2], 'inputEnabled is a row');
  check_equal(size(s.range), [1 2], 'range is a row');
  check_equal(size(s.output), [1 2], 'output is a 1-by-2 struct array');
  check_equal(size(s.output(2).amplitude), [1 3], 'output nodes are a row');
  check_equal(size(s.analogIONode), [4 4], 'analogIONode is 4-by-4');
  check_equal(size(s.analogIOReading), [4 4], 'analogIOReading is 4-by-4');
  check_equal(s.maxBuffer, 8192, 'default largest buffer');
  check_equal(s.analogIOReading(3, 1), 5, 'USB monitor voltage in row 3, column 1');

  dwfsim('devices', 3);
  check_equal(dwfsim('state').attachedDevices, 3, 'devices');
  dwfsim('unplug');
  check_equal(dwfsim('state').attachedDevices, 2, 'unplug');
  dwfsim('plug');
  check_equal(dwfsim('state').attachedDevices, 3, 'plug');

  dwfsim('buffer', 4096);
  check_equal(dwfsim('state').maxBuffer, 4096, 'buffer');

  dwfsim('signal', 1, 'square', 0.5, 200, -0.1);
  s = dwfsim('state');
  check_equal(s.signalShape, [0 3], 'signal shape codes');
  check_equal(s.signalAmplitude(2), 0.5, 'signal amplitude');
  check_equal(s.signalOffset(2), -0.1, 'signal offset');
  dwfsim('signal', 1, 'none');
  check_equal(dwfsim('state').signalShape, [0 0], 'signal none');

  dwfsim('noise', 0.02);
  check_equal(dwfsim('state').noiseSigma, 0.02, 'noise');
  dwfsim('bandwidth', 2e6);
  check_equal(dwfsim('state').transferLimit, 2e6, 'bandwidth');
  dwfsim('pace', 2);
  check_equal(dwfsim('state').pace, 2, 'pace');
  dwfsim('pace', 0);
  check_equal(dwfsim('state').pace, 0, 'pace off');
  dwfsim('corrupt', 4);
  check_equal(dwfsim('state').corruptChunk, 4, 'corrupt');
  dwfsim('chunks', [10 0 0; 20 5 20]);
  check_equal(dwfsim('state').scriptedChunks, 2, 'chunks');
  dwfsim('chunks', []);
  check_equal(dwfsim('state').scriptedChunks, 0, 'chunks emptied');

  dwfsim('aiochannels', 2);
  dwfsim('aionodes', 1, 1);
  s = dwfsim('state');
  check_equal(s.analogIOChannels, 2, 'aiochannels');
  check_equal(s.analogIONodeCount, [2 1 3 2], 'aionodes');
  dwfsim('reading', 2, 1, 0.75);

  dwfsim('fail', 'FDwfDeviceOpen', 2, 3, 'Busy.');
  log = dwfsim('log');
  check_true(iscell(log) && size(log, 2) == 1, 'log is an N-by-1 cell');
  dwfsim('clearlog');
  check_equal(size(dwfsim('log')), [0 1], 'clearlog');

  dwfsim('reset');
  s = dwfsim('state');
  check_equal(s.maxBuffer, 8192, 'reset restores the buffer');
  check_equal(s.analogIOChannels, 4, 'reset restores the analog I/O');

  bad = {{}, {5}, {'nonsense'}, {'devices'}, {'devices', 9}, {'devices', 1.5}, ...
         {'devices', 'two'}, {'fail', 'FDwfNoSuch', 1, 1, 'x'}, ...
         {'fail', 'FDwfDeviceOpen', 0, 1, 'x'}, {'signal', 0, 'saw', 1, 1, 0}, ...
         {'signal', 2, 'sine', 1, 1, 0}, {'noise', -1}, {'bandwidth', 0}, {'pace', -1}, ...
         {'chunks', [1 2]}, {'chunks', [1 -2 0]}, {'buffer', 0}, {'reset', 1}, ...
         {'aionodes', 0, 3}, {'reading', 0, 2, 1}, {'gain', 2, 1}, {'gain', 0, 0}, ...
         {'triggerfault', -1, 0}, {'triggerfault', 0}, {'version', 1}, {'help', 1}};
  % The simulator names itself, and its help lists every call it exports with what it models.
  check_equal(dwfsim('version'), '3.21.3 (simulated)', 'the simulated library''s version');
  help = evalc('dwfsim(''help'')');
  check_true(~isempty(strfind(help, 'FDwfAnalogOutMasterSet')) && ...
             ~isempty(strfind(help, 'FDwfAnalogIOEnableStatus')) && ...
             ~isempty(strfind(help, 'FDwfDigitalInTriggerSet')) && ...
             ~isempty(strfind(help, 'FDwfDigitalI2cWriteRead')), 'the help lists the calls');
  check_equal(numel(strfind(help, sprintf('\n  FDwf'))), 348, 'one line per exported call');
  for k = 1:numel(bad)
    raised = '';
    try
      dwfsim(bad{k}{:});
    catch err
      raised = err.identifier;
    end
    check_equal(raised, 'dwfsim:usage', sprintf('bad usage %d', k));
  end
end

function check_equal(actual, expected, what)
  if ~isequal(actual, expected)
    error('dwfsim_basics:failed', '%s: got %s, expected %s', what, mat2str(actual), ...
          mat2str(expected));
  end
end

function check_true(condition, what)
  if ~condition
    error('dwfsim_basics:failed', '%s', what);
  end
end
