% Library failures that the listing cannot hide, in Octave: readings that cannot be fetched and
% a channel count that cannot be read raise the library's error and print nothing.
dwfsim('reset');
scopegate('aio');
cases = {
  'FDwfAnalogIOStatus', 481
  'FDwfAnalogIOChannelCount', 484
};
for k = 1:rows(cases)
  dwfsim('fail', cases{k, 1}, 1, 33, 'Device busy.');
  text = '';
  try
    text = evalc('scopegate(''aio'')');
    error('test:noError', 'aio with a failing %s succeeded', cases{k, 1});
  catch err
    expect_equal({err.identifier, err.message}, ...
                 {'API:error', sprintf('scopegate: API error 33: Device busy.\nPosition: %d', cases{k, 2})}, ...
                 cases{k, 1});
  end
  expect_equal(text, '', ['nothing listed after a failing ' cases{k, 1}]);
end
text = evalc('scopegate(''aio'')');
expect_equal(strncmp(text, 'AIO Channel Count: 4', 20), true, 'the listing once the queries work');
clear scopegate
