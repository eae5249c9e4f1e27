% expect_equal(actual, expected, what): fails the test with both values shown when they differ.
function expect_equal(actual, expected, what)
  if ~isequal(actual, expected)
    error('test:mismatch', '%s:\nexpected %s\n     got %s', what, disp_text(expected), ...
          disp_text(actual));
  end
end

function text = disp_text(value)
  text = strtrim(evalc('disp(value)'));
end
