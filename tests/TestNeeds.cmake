# Labels the discovered tests that need more than the code under test: a process of the operating system,
# a shared library opened at run time or a second thread. A build that cannot give one leaves its tests
# out by label (the web preset leaves out all three). CTest runs this after the test lists of the directory's executables (EDGEFALL_NEEDS_TARGETS).
#
# Each entry: a label and a regular expression over the tests' names ("Suite.Case").
set(uploads "^DesktopAnalyticsSdkTest\\.(AcceptedUpload|ConfiguredTwice|OnlyTheRequestsAnswered|RefusedUpload|UnreachableEndpoint|EventsLeftByTheLastRun|AnEndpointThatDoesNotAnswer|GoingAwayDuringATransfer|EventsDroppedByTheCap)|^AnalyticsUpload\\.OnlyA2xx")
set(fileSizeLimits "^(FilesTest\\.(AnAppendCutShort|AtomicReplacePuts)|DurableWriterTest\\.AfterAFailedWrite|PrefStoreTest\\.AFailedWrite|SettingsStoreTest\\.ValuesSetBeforeOpeningWinAndAFailedWrite|AnalyticsQueueTest\\.AnEventRefusedByAFullDisk)")
set(needs
  # fork and exec (a link handed to a child process, a killed writer or lock holder), file size limits
  # (ulimit -f), locks that exclude another claim on the same folder
  needs_process "^SystemOpener\\.|^FolderLock\\.|^DurableWriterTest\\.ADataFolderIsClaimed|^AnalyticsQueueTest\\.AProcessKilled|${fileSizeLimits}"
  # dlopen: libcurl uploads the analytics events and reads the endpoint's URL
  needs_dlopen "^DynamicLibrary\\.|^CommandLine\\.TheAnalyticsEndpoint|${uploads}"
  # work on a thread of its own: the worker's, the uploader's, writes held half-done by the test, the
  # tests' loopback servers
  needs_threads "^Worker\\.AsksDuringARun|^AnalyticsUploader\\.|^DurableWriterTest\\.(WhatWaitsIsCoalesced|AnApplicationPause|GoingAwayDuringAWrite)|${uploads}"
)

foreach(target IN LISTS EDGEFALL_NEEDS_TARGETS)
  foreach(test IN LISTS ${target}_TESTS)
    set(labels)
    set(entries ${needs})
    while(entries)
      list(POP_FRONT entries label pattern)
      if(test MATCHES "${pattern}")
        list(APPEND labels ${label})
      endif()
    endwhile()
    if(labels)
      # Beside the executable's name, the label every discovered test has (tests/CMakeLists.txt).
      set_tests_properties("${test}" PROPERTIES LABELS "${target};${labels}")
    endif()
  endforeach()
endforeach()
