% expect_error(call, identifier, message): call must raise the error identifier with message,
% as Octave shows a MEX error: "scopegate: " in front and the final line break dropped.
function expect_error(call, identifier, message)
  if numel(message) > 0 && message(end) == char(10)
    message = message(1:end-1);
  end
  expected = ['scopegate: ' message];
  try
    call();
  catch err
    if ~strcmp(err.identifier, identifier) || ~strcmp(err.message, expected)
      error('test:mismatch', 'expected %s "%s"\n     got %s "%s"', identifier, ...
            expected, err.identifier, err.message);
    end
    return;
  end
  error('test:noError', 'expected the error %s, but the call succeeded', identifier);
end
