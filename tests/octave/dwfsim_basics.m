% The dwfsim MEX in Octave: each command reaches the simulated instrument, the state struct
% has its documented shape, and bad usage raises dwfsim:usage. Run with dwfsim.mex on the path;
% any failure raises an error.

function dwfsim_basics()
  dwfsim('reset');
  s = dwfsim('state');
  expect_equal(s.attachedDevices, 1, 'one device after reset');
  expect_equal(s.openHandle, 0, 'nothing open after reset');
  expect_equal(size(s.inputEnabled), [1 2], 'inputEnabled is a row');
  expect_equal(size(s.range), [1 2], 'range is a row');
  expect_equal(size(s.output), [1 2], 'output is a 1-by-2 struct array');
  expect_equal(size(s.output(2).amplitude), [1 3], 'output nodes are a row');
  expect_equal(size(s.analogIONode), [4 4], 'analogIONode is 4-by-4');
  expect_equal(size(s.analogIOReading), [4 4], 'analogIOReading is 4-by-4');
  expect_equal(s.maxBuffer, 8192, 'default largest buffer');
  expect_equal(s.analogIOReading(3, 1), 5, 'USB monitor voltage in row 3, column 1');

  dwfsim('devices', 3);
  expect_equal(dwfsim('state').attachedDevices, 3, 'devices');
  dwfsim('unplug');
  expect_equal(dwfsim('state').attachedDevices, 2, 'unplug');
  dwfsim('plug');
  expect_equal(dwfsim('state').attachedDevices, 3, 'plug');

  dwfsim('buffer', 4096);
  expect_equal(dwfsim('state').maxBuffer, 4096, 'buffer');

  dwfsim('signal', 1, 'square', 0.5, 200, -0.1);
  s = dwfsim('state');
  expect_equal(s.signalShape, [0 3], 'signal shape codes');
  expect_equal(s.signalAmplitude(2), 0.5, 'signal amplitude');
  expect_equal(s.signalOffset(2), -0.1, 'signal offset');
  dwfsim('signal', 1, 'none');
  expect_equal(dwfsim('state').signalShape, [0 0], 'signal none');

  dwfsim('noise', 0.02);
  expect_equal(dwfsim('state').noiseSigma, 0.02, 'noise');
  dwfsim('bandwidth', 2e6);
  expect_equal(dwfsim('state').transferLimit, 2e6, 'bandwidth');
  dwfsim('corrupt', 4);
  expect_equal(dwfsim('state').corruptChunk, 4, 'corrupt');
  dwfsim('chunks', [10 0 0; 20 5 20]);
  expect_equal(dwfsim('state').scriptedChunks, 2, 'chunks');
  dwfsim('chunks', []);
  expect_equal(dwfsim('state').scriptedChunks, 0, 'chunks emptied');

  dwfsim('aiochannels', 2);
  dwfsim('aionodes', 1, 1);
  s = dwfsim('state');
  expect_equal(s.analogIOChannels, 2, 'aiochannels');
  expect_equal(s.analogIONodeCount, [2 1 3 2], 'aionodes');
  dwfsim('reading', 2, 1, 0.75);

  dwfsim('fail', 'FDwfDeviceOpen', 2, 3, 'Busy.');
  log = dwfsim('log');
  expect_true(iscell(log) && size(log, 2) == 1, 'log is an N-by-1 cell');
  dwfsim('clearlog');
  expect_equal(size(dwfsim('log')), [0 1], 'clearlog');

  dwfsim('reset');
  s = dwfsim('state');
  expect_equal(s.maxBuffer, 8192, 'reset restores the buffer');
  expect_equal(s.analogIOChannels, 4, 'reset restores the analog I/O');

  bad = {{}, {5}, {'nonsense'}, {'devices'}, {'devices', 9}, {'devices', 1.5}, ...
         {'devices', 'two'}, {'fail', 'FDwfNoSuch', 1, 1, 'x'}, ...
         {'fail', 'FDwfDeviceOpen', 0, 1, 'x'}, {'signal', 0, 'saw', 1, 1, 0}, ...
         {'signal', 2, 'sine', 1, 1, 0}, {'noise', -1}, {'bandwidth', 0}, ...
         {'chunks', [1 2]}, {'chunks', [1 -2 0]}, {'buffer', 8}, {'reset', 1}, ...
         {'aionodes', 0, 3}, {'reading', 0, 2, 1}};
  for k = 1:numel(bad)
    raised = '';
    try
      dwfsim(bad{k}{:});
    catch err
      raised = err.identifier;
    end
    expect_equal(raised, 'dwfsim:usage', sprintf('bad usage %d', k));
  end
end

function expect_equal(actual, expected, what)
  if ~isequal(actual, expected)
    error('dwfsim_basics:failed', '%s: got %s, expected %s', what, mat2str(actual), ...
          mat2str(expected));
  end
end

function expect_true(condition, what)
  if ~condition
    error('dwfsim_basics:failed', '%s', what);
  end
end
